// The page's side of one program of the suite: it starts the program's
// WebAssembly, shows its standard output byte for byte, answers its waits
// for Enter, hands the canvas to the galleries' SDL, and says when the
// program has ended.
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

    // Standard output and error as the program writes them, one byte at a
    // time; shown whenever the program waits or ends.
    const output = document.getElementById("output");
    const decoder = new TextDecoder();
    let pending = [];
    function show() {
        if (output && pending.length > 0) {
            output.textContent += decoder.decode(new Uint8Array(pending), { stream: true });
            pending = [];
        }
    }
    const errorBytes = [];
    function showErrors() {
        if (errorBytes.length > 0) {
            errors.textContent = new TextDecoder().decode(new Uint8Array(errorBytes));
            errors.hidden = false;
        }
    }

    // A wait for Enter ends on the Enter key or on the button.
    const enter = document.getElementById("enter");
    let resume = null;
    function pressEnter() {
        if (resume) {
            const r = resume;
            resume = null;
            enter.disabled = true;
            delete document.body.dataset.waiting;
            say(program + " is running.");
            r();
        }
    }
    if (enter) {
        enter.addEventListener("click", pressEnter);
        document.addEventListener("keydown", (event) => {
            if (event.key === "Enter" && resume) {
                event.preventDefault();
                pressEnter();
            }
        });
    }

    window.Module = {
        canvas: document.getElementById("canvas"),
        preRun: [() => {
            Module.FS.init(() => null, (byte) => { if (byte !== null) pending.push(byte); },
                           (byte) => { if (byte !== null) errorBytes.push(byte); });
        }],
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        waitForEnter: () => new Promise((resolve) => {
            show();
            resume = resolve;
            enter.disabled = false;
            document.body.dataset.waiting = "enter";
            say(program + " waits for Enter.");
        }),
        onRuntimeInitialized: () => {
            say(kind === "gallery" ? program + " is running; press any key to end it."
                                   : program + " is running.");
        },
        onExit: (code) => {
            show();
            showErrors();
            say(program + " has ended" + (code === 0 ? "." : ", with status " + code + "."), code !== 0);
            document.body.dataset.ended = String(code);
        },
        onAbort: (what) => {
            show();
            showErrors();
            say(program + " stopped: " + what, true);
            document.body.dataset.ended = "abort";
        },
    };

    const script = document.createElement("script");
    script.src = program + ".js";
    script.onerror = () => say("Cannot load " + program + ".js from the server.", true);
    document.body.appendChild(script);
})();
