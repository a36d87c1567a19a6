// The page's side of one program of the suite: it starts the program's
// WebAssembly, shows its standard output byte for byte, answers its waits
// (for Enter in a console program, for a key in a gallery), hands the canvas
// to the galleries' SDL, and says when the program has ended.
"use strict";
(function () {
    const program = document.body.dataset.program;
    const kind = document.body.dataset.kind;
    const status = document.getElementById("status");
    const errors = document.getElementById("errors");

    function say(text, isError) {
        status.textContent = text;
        status.className = isError ? "error" : "";
    }

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        say("This browser cannot run WebAssembly, so " + program + " cannot run here.", true);
        return;
    }
    say("Loading " + program + "…");

    // Standard output and error as the program writes them, one byte at a
    // time; shown whenever the program waits or ends, the newest line in view.
    const output = document.getElementById("output");
    const decoder = new TextDecoder();
    let pending = [];
    function show() {
        if (output && pending.length > 0) {
            output.textContent += decoder.decode(new Uint8Array(pending), { stream: true });
            pending = [];
            output.scrollTop = output.scrollHeight;
        }
    }
    const errorBytes = [];
    function showErrors() {
        if (errorBytes.length > 0) {
            errors.textContent = new TextDecoder().decode(new Uint8Array(errorBytes));
            errors.hidden = false;
        }
    }

    // The program's waits: a console program's for Enter, a gallery's for a
    // key. Each press of Enter (or of Space, Enter or Escape in a gallery),
    // and each click of the page's button, answers one wait: the one under
    // way, or the next to come, as a terminal keeps the lines typed ahead.
    // A key pressed on a link or a button is theirs, and Tab and the
    // browser's shortcuts are never taken.
    const button = document.getElementById(kind === "gallery" ? "key" : "enter");
    const endingKeys = kind === "gallery" ? ["Enter", " ", "Escape"] : ["Enter"];
    let resume = null;
    let ahead = 0;
    let ended = false;
    function answer() {
        if (ended) {
            return;
        }
        if (!resume) {
            ahead += 1;
            return;
        }
        const r = resume;
        resume = null;
        if (kind !== "gallery") {
            button.disabled = true;
        }
        delete document.body.dataset.waiting;
        say(program + " is running.");
        r();
    }
    function wait(what) {
        show();
        if (ahead > 0) {
            ahead -= 1;
            return Promise.resolve();
        }
        document.body.dataset.waiting = what;
        if (kind !== "gallery") {
            button.disabled = false;
            say(program + " waits for Enter.");
        }
        return new Promise((resolve) => { resume = resolve; });
    }
    function onKey(event) {
        const target = event.target;
        const control = target instanceof Element && target.closest("a, button, input, select, textarea");
        if (control || event.ctrlKey || event.altKey || event.metaKey || !endingKeys.includes(event.key)) {
            return;
        }
        event.preventDefault();
        answer();
    }
    button.addEventListener("click", answer);
    window.addEventListener("keydown", onKey, true);
    // In a gallery every key reaches the page first (listeners that capture
    // at the window, added before the program's code loads) and goes no
    // further, during the run and after it: the browser's SDL of some
    // Emscripten versions listens for keys whatever it is told and cancels
    // what the browser would do with them. The browser's own actions (Tab,
    // a link's Enter, its shortcuts) are left alone.
    if (kind === "gallery") {
        for (const type of ["keydown", "keyup", "keypress"]) {
            window.addEventListener(type, (event) => event.stopImmediatePropagation(), true);
        }
    }

    // Said once, whether main returned, exit() was called, or the program
    // told the page after a wait (platform/program_web.cpp).
    // After the end the page takes no key and no click for the program.
    function end(text, isError, code) {
        if (ended) {
            return;
        }
        ended = true;
        window.removeEventListener("keydown", onKey, true);
        button.removeEventListener("click", answer);
        button.disabled = true;
        show();
        showErrors();
        say(text, isError);
        document.body.dataset.ended = code;
    }
    function finish(code) {
        end(program + " has ended" + (code === 0 ? "." : ", with status " + code + "."), code !== 0, String(code));
    }

    window.Module = {
        canvas: document.getElementById("canvas"),
        doNotCaptureKeyboard: true,
        preRun: [() => {
            Module.FS.init(() => null, (byte) => { if (byte !== null) pending.push(byte); },
                           (byte) => { if (byte !== null) errorBytes.push(byte); });
        }],
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        waitForEnter: () => wait("enter"),
        waitForKey: () => wait("key"),
        programEnded: finish,
        onRuntimeInitialized: () => {
            if (kind === "gallery") {
                button.disabled = false;
                say(program + " is running; where it waits, Space, Enter or Escape, or the button, goes on.");
            } else {
                say(program + " is running.");
            }
        },
        onExit: finish,
        onAbort: (what) => end(program + " stopped: " + what, true, "abort"),
    };

    const script = document.createElement("script");
    script.src = program + ".js";
    script.onerror = () => say("Cannot load " + program + ".js, so " + program + " cannot run here.", true);
    document.body.appendChild(script);
})();
