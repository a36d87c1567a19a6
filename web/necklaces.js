// The page's side of one program of the suite: it starts the program's
// WebAssembly, shows its standard output byte for byte, answers its waits
// (for Enter in a console program, for a key in a gallery), hands the canvas
// to the galleries' SDL, keeps the picture or the output and its button in
// view, says what the program does and when it has ended, saves a gallery's
// picture, and runs the program again.
"use strict";
(function () {
    const program = document.body.dataset.program;
    const kind = document.body.dataset.kind;
    const status = document.getElementById("status");
    const errors = document.getElementById("errors");
    const canvas = document.getElementById("canvas");
    const output = document.getElementById("output");
    const printed = document.getElementById("printed");
    const drawn = document.getElementById("drawn");
    const button = document.getElementById(kind === "gallery" ? "key" : "enter");
    const save = document.getElementById("save");
    const share = document.getElementById("share");
    const again = document.getElementById("again");
    const controls = button.parentElement;

    // What the page says of its program, in the page's language (French on a
    // page in French, English on every other).
    const WORDS = {
        en: {
            noWebAssembly: (p) => "This browser cannot run WebAssembly, so " + p + " cannot run here.",
            noMemory: (p, gigabytes) => "This browser does not give " + p + " the " + gigabytes.toFixed(1) +
                                        " GB of memory its table needs, so it cannot run here.",
            loading: (p) => "Loading " + p + "…",
            drawing: (p) => p + " is drawing.",
            running: (p) => p + " is running.",
            waits: (p, n) => p + " waits for " + (kind === "gallery" ? "a key" : "Enter") +
                             (n > 1 ? " (wait " + n + ")." : "."),
            ended: (p, code) => p + " has ended" + (code === 0 ? "." : ", with status " + code + "."),
            stopped: (p, what) => p + " stopped: " + what,
            noScript: (p) => "Cannot load " + p + ".js, so " + p + " cannot run here.",
        },
        fr: {
            noWebAssembly: (p) => "Ce navigateur ne peut pas exécuter WebAssembly\u202f; " + p +
                                  " ne peut donc pas s’exécuter ici.",
            noMemory: (p, gigabytes) => "Ce navigateur n’accorde pas à " + p + " les " +
                                        gigabytes.toFixed(1).replace(".", ",") +
                                        "\u00a0Go de mémoire nécessaires à sa table\u202f; le programme ne peut " +
                                        "donc pas s’exécuter ici.",
            loading: (p) => "Chargement de " + p + "…",
            drawing: (p) => p + " est en train de dessiner.",
            running: (p) => p + " est en cours d’exécution.",
            waits: (p, n) => p + " attend que vous appuyiez sur " + (kind === "gallery" ? "une touche" : "Entrée") +
                             (n > 1 ? " (attente " + n + ")." : "."),
            ended: (p, code) => p + " est terminé" + (code === 0 ? "." : ", avec le code de sortie " + code + "."),
            stopped: (p, what) => p + " s’est arrêté\u00a0: " + what,
            noScript: (p) => "Impossible de charger " + p + ".js\u00a0: " + p + " ne peut pas s’exécuter ici.",
        },
    };
    const words = document.documentElement.lang === "fr" ? WORDS.fr : WORDS.en;

    // The status changes only when what the program does changes, so that a
    // screen reader has something new to say each time it does. Its first
    // change takes away its "unstarted" mark, by which loading.js knows that
    // this script runs.
    function say(text, isError) {
        if (status.textContent !== text) {
            status.textContent = text;
        }
        status.className = isError ? "error" : "";
    }

    // ---- The picture or the output, and its button, in view ----

    // The height the box (the canvas or the output) may take: from its top,
    // as the page lies unscrolled, to the foot of the window, less its
    // button and the body's padding below it. What the page says of the
    // program comes after, a scroll away.
    function roomFor(box) {
        const rect = box.getBoundingClientRect();
        const below = controls.getBoundingClientRect().bottom - rect.bottom +
                      parseFloat(getComputedStyle(document.body).paddingBottom);
        return window.innerHeight - (rect.top + window.scrollY) - below;
    }
    // A gallery's canvas fills the room left under the header, in width and
    // in height, at 4:3, and no more than one to one. Its pixels are drawn
    // square (pixelated) only one to one or enlarged by a whole factor on the
    // screen's own pixels; shrunk, they are smoothed, so that a thin ring
    // stays one piece instead of losing rows and columns.
    function fitCanvas() {
        // Where the page stands its words beside the picture (style.css, on a
        // short, wide screen), the picture has the height to the foot of the
        // window, and the width but the words' column.
        const main = canvas.parentElement;
        const beside = getComputedStyle(main).display === "grid";
        let across = main.clientWidth;
        let room = roomFor(canvas);
        if (beside) {
            const style = getComputedStyle(main);
            across -= parseFloat(style.columnGap) + 10 * parseFloat(style.fontSize);
            room = window.innerHeight - (canvas.getBoundingClientRect().top + window.scrollY) -
                   parseFloat(getComputedStyle(document.body).paddingBottom);
        }
        const width = Math.max(80, Math.floor(Math.min(canvas.width, across, (room * canvas.width) / canvas.height)));
        // (A property of the page's own: SDL sets and clears the canvas's
        // width and height in its style when it sets its video mode.)
        canvas.style.setProperty("--fitted-width", width + "px");
        const factor = (width * window.devicePixelRatio) / canvas.width;
        canvas.style.imageRendering = factor >= 1 && Number.isInteger(factor) ? "pixelated" : "auto";
    }
    // A console page's output scrolls inside a box that leaves its button in
    // view however much there is, and that has its height before the output
    // comes, so that nothing moves as it comes.
    function fitOutput() {
        output.style.height = Math.max(80, Math.floor(roomFor(output))) + "px";
    }
    function fit() {
        if (canvas) {
            fitCanvas();
        } else if (output) {
            const last = output.scrollTop + output.clientHeight >= output.scrollHeight - 1;
            fitOutput();
            if (last) {
                output.scrollTop = output.scrollHeight;
            }
        }
    }
    window.addEventListener("resize", fit);
    new ResizeObserver(fit).observe(status);
    fit();

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        say(words.noWebAssembly(program), true);
        return;
    }
    // A program whose memory is fixed and large (count_lyndon's table) fails
    // to load where the browser will not give that memory: the page says so
    // in plain words, and the loader's own failure goes no further.
    const megabytes = Number(document.body.dataset.memory || 0);
    function memoryRefused(what) {
        say(words.noMemory(program, megabytes / 1024), true);
        document.body.dataset.ended = "memory";
        again.hidden = false;
        console.warn(program + ": " + what);
    }
    window.addEventListener("unhandledrejection", (event) => {
        if (document.body.dataset.ended === "memory") {
            event.preventDefault();
        }
    });

    // Standard output and error as the program writes them, one byte at a
    // time; shown whenever the program waits or ends, the newest line in view.
    // (Each run starts them afresh.)
    let decoder = new TextDecoder();
    let pending = [];
    function show() {
        if (output && pending.length > 0) {
            printed.textContent += decoder.decode(new Uint8Array(pending), { stream: true });
            pending = [];
            fit();
            output.scrollTop = output.scrollHeight;
        }
    }
    let errorBytes = [];
    function showErrors() {
        if (errorBytes.length > 0) {
            errors.textContent = new TextDecoder().decode(new Uint8Array(errorBytes));
            errors.hidden = false;
            fit();
        }
    }

    // ---- The waits ----

    // Each press of Enter in a console program, and of any key but the
    // browser's own in a gallery, and each click of the page's button,
    // answers one wait: the one under way, or the next to come, as a
    // terminal keeps the lines typed ahead. The browser's own keys are Tab,
    // the function keys, every key with Ctrl, Alt or Meta, and a modifier
    // pressed alone. A key pressed on a link or a control is theirs, but in
    // a gallery Escape, and on the gallery's own buttons (Go on, Save
    // picture, ...) every key but Enter and Space (which click them), since
    // its status asks for any key.
    const MODIFIERS = ["Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "Super", "Hyper", "Fn", "FnLock",
                       "CapsLock", "NumLock", "ScrollLock", "Symbol", "SymbolLock"];
    function goesOn(event) {
        if (event.ctrlKey || event.altKey || event.metaKey) {
            return false;
        }
        const target = event.target;
        const control = target instanceof Element && target.closest("a, button, input, select, textarea");
        if (kind === "gallery" && event.key === "Escape") {
            return true;
        }
        const ownButton = control && control.matches("p.controls button");
        if (control && !(kind === "gallery" && ownButton && event.key !== "Enter" && event.key !== " ")) {
            return false;
        }
        if (kind !== "gallery") {
            return event.key === "Enter";
        }
        return event.key !== "Tab" && !/^F\d+$/.test(event.key) && !MODIFIERS.includes(event.key) &&
               event.key !== "Unidentified";
    }

    let resume = null;
    let ahead = 0;
    let waits = 0;
    let ended = false;
    let running = null; // the timer that says "is running" once an answered wait is past
    function waitText() {
        return words.waits(program, waits);
    }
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
        // Most waits are followed by the next within a moment; the status
        // says that the program runs only when it runs for a while.
        clearTimeout(running);
        running = setTimeout(() => say(words.running(program)), 500);
        r();
    }
    function wait(what) {
        show();
        waits += 1;
        clearTimeout(running);
        if (ahead > 0) {
            ahead -= 1;
            return Promise.resolve();
        }
        document.body.dataset.waiting = what;
        button.disabled = false;
        pictureKept(true);
        say(waitText());
        return new Promise((resolve) => { resume = resolve; });
    }
    // (Once the program has ended, until it runs again, no key is its.)
    function onKey(event) {
        if (ended || !goesOn(event)) {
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

    // A page that comes back from the browser's back/forward cache is where
    // it was, its program too: the focus goes back to the button, so that
    // Enter answers the wait rather than follow the link that left.
    window.addEventListener("pageshow", (event) => {
        if (event.persisted && !ended) {
            button.focus();
            fit();
        }
    });

    // Said once, whether main returned, exit() was called, or the program
    // told the page after a wait (platform/program_web.cpp).
    // After the end the page takes no key and no click for the program, and
    // the focus, where it was on the button, goes to the status.
    function end(text, isError, code) {
        if (ended) {
            return;
        }
        ended = true;
        clearTimeout(running);
        const hadFocus = document.activeElement === button || document.activeElement === document.body;
        button.disabled = true;
        show();
        showErrors();
        say(text, isError);
        document.body.dataset.ended = code;
        again.hidden = false;
        if (hadFocus) {
            status.focus();
        }
    }
    function finish(code) {
        end(words.ended(program, code), code !== 0, String(code));
    }

    // The galleries' SDL listens on the canvas for the mouse, the wheel and
    // touches, which no gallery uses, and cancels what the browser would do
    // with them (scroll, zoom); and on the window for unload, which keeps a
    // page out of the browser's back/forward cache. The page hands it none
    // of these.
    function ignore(target, types) {
        const add = target.addEventListener;
        target.addEventListener = function (type, ...rest) {
            if (!types.includes(type)) {
                add.call(this, type, ...rest);
            }
        };
    }
    if (canvas) {
        ignore(canvas, ["mousedown", "mouseup", "mousemove", "mouseout", "wheel", "mousewheel", "DOMMouseScroll",
                        "touchstart", "touchmove", "touchend", "touchcancel"]);
    }
    ignore(window, ["unload"]);

    // The browser's SDL adds listeners to the window, the document and the
    // canvas at each run, and leaves them: every listener added from a run's
    // start on is the run's, and the next run takes them all away, so that
    // Run again leaves nothing of the last run behind (nor keeps its memory
    // alive through them).
    const runs = [];
    for (const target of [window, document, canvas].filter(Boolean)) {
        const add = target.addEventListener;
        target.addEventListener = function (...listener) {
            runs.push([this, listener]);
            add.apply(this, listener);
        };
    }
    function forgetLastRun() {
        for (const [target, listener] of runs.splice(0)) {
            target.removeEventListener(...listener);
        }
    }

    // ---- The picture, kept ----

    // A gallery's picture as its canvas holds it, 800 by 600 pixels, saved
    // as a PNG named after the gallery; and, where the browser shares files
    // (a phone's), shared. Both once there is a picture: from its first
    // wait on.
    function picture() {
        return new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
    }
    function pictureFile(blob) {
        return new File([blob], program + ".png", { type: "image/png" });
    }
    function pictureKept(kept) {
        if (save) {
            save.disabled = !kept;
            share.disabled = !kept;
        }
    }
    let saved = null; // the address of the last picture saved
    if (save) {
        save.addEventListener("click", async () => {
            const blob = await picture();
            if (saved) {
                URL.revokeObjectURL(saved);
            }
            saved = URL.createObjectURL(blob);
            const link = document.createElement("a");
            link.href = saved;
            link.download = program + ".png";
            link.click();
        });
        if (navigator.canShare?.({ files: [pictureFile(new Blob([], { type: "image/png" }))] })) {
            share.hidden = false;
            share.addEventListener("click", async () => {
                try {
                    await navigator.share({ files: [pictureFile(await picture())], title: program });
                } catch (e) {
                    if (e.name !== "AbortError") {
                        console.warn(program + ": the picture was not shared: " + e.message);
                    }
                }
            });
        }
    }

    // ---- A run ----

    // Each run, the first and each "Run again", starts the program afresh:
    // its output, its waits and its end are its own, and its WebAssembly is
    // a new instance, with a state of its own, from the script loaded at the
    // first run.
    let script = null;
    function start() {
        forgetLastRun();
        decoder = new TextDecoder();
        pending = [];
        errorBytes = [];
        resume = null;
        ahead = 0;
        waits = 0;
        ended = false;
        clearTimeout(running);
        if (printed) {
            printed.textContent = "";
        }
        if (drawn) {
            drawn.textContent = "";
        }
        errors.textContent = "";
        errors.hidden = true;
        delete document.body.dataset.ended;
        delete document.body.dataset.waiting;
        again.hidden = true;
        button.disabled = true;
        pictureKept(false);
        say(words.loading(program));
        const instance = {
            canvas: canvas,
            doNotCaptureKeyboard: true,
            // The browser's SDL would read the canvas back into memory at
            // every flip, where the screen's pixels are kept: the program only
            // writes them, and fills the screen there too (screen_web.cpp).
            screenIsReadOnly: true,
            preRun: [() => {
                instance.FS.init(() => null, (byte) => { if (byte !== null) pending.push(byte); },
                                 (byte) => { if (byte !== null) errorBytes.push(byte); });
            }],
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
            waitForEnter: () => wait("enter"),
            waitForKey: () => wait("key"),
            // Each word the gallery draws, as it draws it, for a screen reader.
            drawnWord: (word) => {
                const item = document.createElement("li");
                item.textContent = word;
                drawn.append(item);
            },
            programEnded: finish,
            onRuntimeInitialized: () => {
                if (kind === "gallery") {
                    button.disabled = false;
                    say(words.drawing(program));
                } else {
                    say(words.running(program));
                }
            },
            onExit: finish,
            onAbort: (what) => {
                if (megabytes > 0 && /memory/i.test(String(what))) {
                    ended = true;
                    memoryRefused(String(what));
                } else {
                    end(words.stopped(program, what), true, "abort");
                }
            },
        };
        // The program's script is loaded once, at the first run; it
        // defines necklacesProgram, which starts an instance.
        if (script) {
            window.necklacesProgram(instance);
        } else {
            script = document.createElement("script");
            script.src = program + ".js";
            script.onload = () => window.necklacesProgram(instance);
            script.onerror = () => say(words.noScript(program), true);
            document.body.appendChild(script);
        }
        fit();
    }
    // The focus, which was on the button that is now hidden, rests on the
    // status, as at the end.
    again.addEventListener("click", () => {
        start();
        status.focus();
    });
    start();
})();
