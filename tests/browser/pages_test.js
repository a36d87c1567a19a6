// The pages of the browser build (`make web`) in the system's Chromium and
// Firefox ESR, driven by puppeteer-core (over WebDriver BiDi for Firefox) as
// a visitor would use them: each gallery's canvas against its golden picture
// pixel for pixel, flip by flip, and ended by a key press; each console
// page's text against the golden output byte for byte, at every wait for
// Enter and at the end; every page opened from disk and on a phone-sized
// touch screen, by keyboard alone, in a background tab, fitted to a laptop's
// screen, printed, after Back, for a screen reader, installed, offline,
// without its script, with large text and a dark preference, with no error
// thrown, nothing refused by its Content-Security-Policy and no violation of
// axe-core's rules. Run by CTest (tests/browser/run.sh), with
// NECKLACES_WEB_DIR, NECKLACES_GOLDEN_DIR, NECKLACES_PROGRAMS (the build's
// programs.txt), NECKLACES_BROWSER_CLIENT (where puppeteer-core and axe-core
// are installed), NECKLACES_ENGINES (the engines to drive: chromium,
// firefox), CHROMIUM and FIREFOX (their commands) and PDFTOTEXT (poppler's,
// for the printed page; empty where there is none) set.
"use strict";
const { describe, test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");

const WEB_DIR = process.env.NECKLACES_WEB_DIR;
const GOLDEN_DIR = process.env.NECKLACES_GOLDEN_DIR;
const CLIENT = path.join(process.env.NECKLACES_BROWSER_CLIENT, "node_modules");
const puppeteer = require(path.join(CLIENT, "puppeteer-core"));
const { ENGINES, serve } = require("./support.js");
const AXE = fs.readFileSync(path.join(CLIENT, "axe-core", "axe.min.js"), "utf8");

// The programs, as the build lists them: a line each, "kind name waits".
const PROGRAMS = fs.readFileSync(process.env.NECKLACES_PROGRAMS, "latin1").trim().split("\n")
    .map((line) => { const [kind, name, waits] = line.split(" "); return { kind, name, waits: Number(waits) }; });
const GALLERIES = PROGRAMS.filter((p) => p.kind === "gallery").map((p) => p.name);
const TIMEOUT = 60000; // per test, in milliseconds
const DESKTOP = { width: 1000, height: 900 };
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

let served;
let origin;
before(async () => {
    served = await serve(WEB_DIR);
    origin = served.origin;
});
after(() => served?.stop());

const pageErrors = new WeakMap();

// puppeteer-core sets a screen orientation with every viewport, which Firefox
// ESR 140 (Debian 12's and 13's without their security updates) does not
// know; the viewport and touch it sends alongside are set all the same.
async function setViewport(page, viewport) {
    try {
        await page.setViewport(viewport);
    } catch (e) {
        if (!/unknown command emulation\.setScreenOrientationOverride/.test(e.message)) {
            throw e;
        }
    }
}

// A program's page, served or (fromDisk) as a file, prepare (if any) run
// with prepareWith before each of its documents; every error it throws
// and everything its policy refuses is kept, and close() checks that there
// was none.
async function open(browser, program, prepare,
                    { fromDisk = false, viewport = DESKTOP, waitUntil = "load", at = origin, sendsOn = false } = {},
                    prepareWith = []) {
    const page = await browser.newPage();
    await setViewport(page, viewport);
    await page.evaluateOnNewDocument(() => {
        // The test's own reading of a PNG in the page: its RGBA pixels.
        window.decodedPng = async (base64) => {
            const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
            const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
            const scratch = document.createElement("canvas");
            scratch.width = image.width;
            scratch.height = image.height;
            const context = scratch.getContext("2d");
            context.drawImage(image, 0, 0);
            return context.getImageData(0, 0, image.width, image.height);
        };
        window.refusedByPolicy = [];
        document.addEventListener("securitypolicyviolation",
                                  (e) => window.refusedByPolicy.push(e.violatedDirective + " " + e.blockedURI));
    });
    if (prepare) {
        await page.evaluateOnNewDocument(prepare, ...prepareWith);
    }
    const errors = [];
    pageErrors.set(page, errors);
    // A page that sends the browser on leaves its first document's requests
    // to be cut short, as the test's own navigations do.
    page.navigatedAway = sendsOn;
    page.on("pageerror", (e) => errors.push(e.message));
    const address = fromDisk ? "file://" + path.join(WEB_DIR, program + ".html") : at + "/" + program + ".html";
    try {
        await page.goto(address, { waitUntil });
    } catch (e) {
        // A page that sends the browser on at once (to the pages of another
        // language, sendsOn) ends the navigation that asked for it, which
        // Firefox ESR 140 calls aborted.
        if (!sendsOn || !/NS_BINDING_ABORTED|ERR_ABORTED/.test(e.message)) {
            throw e;
        }
    }
    return page;
}

// Until the page's images have loaded, as a visitor sees them: left or
// closed under them, the page would cut their requests short.
async function imagesLoaded(page) {
    const deadline = Date.now() + TIMEOUT / 4;
    while (!(await page.evaluate(() => [...document.images].every((image) => image.complete)).catch(() => true)) &&
           Date.now() < deadline) {
        await sleep(50);
    }
}

async function close(page) {
    await imagesLoaded(page);
    // Firefox ESR 140 calls a request of the worker's that a navigation cut
    // short (the index's thumbnails, as Back leaves it, or a script of the
    // English page that sent a French browser on) an unexpected error of
    // the worker; no visitor sees it, and the worker's real failures are
    // the offline tests', by what the foot says.
    const cutShort = /^Failed to load ‘[^’]*’\. A ServiceWorker intercepted the request and encountered an unexpected error\.$/;
    assert.deepEqual(pageErrors.get(page).filter((e) => !(page.navigatedAway && cutShort.test(e))), [],
                     "no error in the page");
    assert.deepEqual(await page.evaluate(() => window.refusedByPolicy), [], "nothing refused by the page's policy");
    await page.close();
}

async function ended(page) {
    await page.waitForSelector("body[data-ended]", { timeout: TIMEOUT });
    return page.evaluate(() => ({ code: document.body.dataset.ended,
                                  status: document.getElementById("status").textContent }));
}

const goldenPictures = new Map(); // program → its PNG file, in base64

// The canvas (or a PNG of the page's, in base64) against the golden picture,
// decoded in the page from its bytes (so that it is no load the page's
// policy governs): how many pixels differ, and the first.
async function differenceFromGolden(page, program, shown = null) {
    if (!goldenPictures.has(program)) {
        goldenPictures.set(program, fs.readFileSync(path.join(GOLDEN_DIR, program + ".png")).toString("base64"));
    }
    return page.evaluate(async (png, shown) => {
        const image = await window.decodedPng(png);
        const want = image.data;
        const canvas = shown ? await window.decodedPng(shown) : document.getElementById("canvas");
        const got = shown ? canvas.data : canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        if (got.length !== want.length) {
            return "size " + canvas.width + "x" + canvas.height + ", golden " + image.width + "x" + image.height;
        }
        let differing = 0;
        let first = "";
        for (let i = 0; i < got.length; i += 4) {
            if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) {
                if (differing++ === 0) {
                    const x = (i / 4) % canvas.width;
                    first = " first at (" + x + ", " + (i / 4 - x) / canvas.width + ")";
                }
            }
        }
        return differing === 0 ? "" : differing + " pixels differ," + first;
    }, goldenPictures.get(program), shown);
}

// Polls until the canvas shows the golden picture, or the time is up.
async function waitForGolden(page, program) {
    const deadline = Date.now() + TIMEOUT / 2;
    let difference = "";
    do {
        difference = await differenceFromGolden(page, program);
        if (difference === "") {
            return "";
        }
        await sleep(100);
    } while (Date.now() < deadline);
    return difference;
}

function golden(program) {
    return fs.readFileSync(path.join(GOLDEN_DIR, program + ".txt"), "latin1");
}

async function shownText(page) {
    return page.evaluate(() => document.getElementById("output").textContent);
}

// What the program has printed at each of its waits: the golden output cut
// before every heading but the first.
function stepsOfListLyndon() {
    const all = golden("list_lyndon");
    const heading = "\n MOTS DE LYNDON DE LONGUEUR";
    const steps = [];
    let begin = 0;
    for (;;) {
        const next = all.indexOf(heading, begin + 1);
        steps.push(all.slice(0, next === -1 ? all.length : next));
        if (next === -1) {
            return steps;
        }
        begin = next;
    }
}

// A program's page run to its end by keyboard alone, or (touch) by taps on
// its button: a gallery's picture exact before the key or tap that ends it,
// a console program's output exact at the end.
async function runsExactly(page, { kind, name, waits }, { touch = false } = {}) {
    if (kind === "gallery") {
        assert.equal(await waitForGolden(page, name), "", name + "'s picture");
        if (touch) {
            await page.tap("#key");
        } else {
            await page.keyboard.press("Escape");
        }
    } else {
        for (let k = 0; k < waits; ++k) {
            await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
            if (touch) {
                const box = await (await page.$("#enter")).boundingBox();
                assert.ok(box.width >= 44 && box.height >= 44, "the button is large enough to touch");
                await page.tap("#enter");
            } else {
                await page.keyboard.press("Enter");
            }
        }
    }
    assert.equal((await ended(page)).code, "0", name + " ended");
    if (kind === "console") {
        assert.equal(await shownText(page), golden(name), name + "'s output");
    }
}

// The page's note at its foot on its offline copy, once it says something
// that matches, or what it says when the time is up.
async function offlineNote(page, pattern) {
    const deadline = Date.now() + TIMEOUT / 2;
    let note = "";
    do {
        note = await page.evaluate(() => {
            const element = document.getElementById("offline");
            return element.hidden ? "" : element.textContent;
        }).catch(() => "");
        if (pattern.test(note)) {
            return note;
        }
        await sleep(100);
    } while (Date.now() < deadline);
    return note;
}

// Every text the note at the page's foot shows, in turn.
function recordNotes() {
    window.notes = [];
    document.addEventListener("DOMContentLoaded", () => {
        const note = document.getElementById("offline");
        new MutationObserver(() => {
            if (!note.hidden && note.textContent !== window.notes[window.notes.length - 1]) {
                window.notes.push(note.textContent);
            }
        }).observe(note, { attributes: true, childList: true, subtree: true, characterData: true });
    });
}

// The pages' worker, once it has kept their files; its caches' names.
async function offlineCopy(page) {
    return page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return caches.keys();
    });
}

// When each picture is handed to the canvas (SDL puts the surface's pixels
// into it at each flip), and whether the page was hidden then.
function recordFlipTimes() {
    window.flips = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...image) {
        window.flips.push({ time: performance.now(), hidden: document.hidden });
        return put.apply(this, image);
    };
}

// Whether the element lies wholly inside the window, as the page stands.
async function inView(page, selector) {
    return page.evaluate((selector) => {
        const box = document.querySelector(selector).getBoundingClientRect();
        return box.top >= 0 && box.left >= 0 && box.bottom <= window.innerHeight && box.right <= window.innerWidth;
    }, selector);
}

// The dark connected pieces (8-neighbours, anything clearly darker than the
// white page) of a PNG screenshot, counted in the page: a ring whose thin
// line loses pixels when shrunk counts many times. (Smoothed, a line of one
// pixel drawn smaller keeps some grey at every pixel it crosses.)
async function darkPieces(page, png) {
    return page.evaluate(async (png) => {
        const image = await window.decodedPng(png);
        const data = image.data;
        const dark = new Uint8Array(image.width * image.height);
        for (let i = 0; i < dark.length; ++i) {
            dark[i] = data[4 * i] + data[4 * i + 1] + data[4 * i + 2] < 3 * 200 ? 1 : 0;
        }
        let pieces = 0;
        for (let start = 0; start < dark.length; ++start) {
            if (dark[start] !== 1) {
                continue;
            }
            ++pieces;
            const stack = [start];
            dark[start] = 2;
            while (stack.length > 0) {
                const at = stack.pop();
                const x = at % image.width;
                const y = (at - x) / image.width;
                for (let dy = -1; dy <= 1; ++dy) {
                    for (let dx = -1; dx <= 1; ++dx) {
                        const nx = x + dx;
                        const ny = y + dy;
                        const next = nx + ny * image.width;
                        if (nx >= 0 && nx < image.width && ny >= 0 && ny < image.height && dark[next] === 1) {
                            dark[next] = 2;
                            stack.push(next);
                        }
                    }
                }
            }
        }
        return pieces;
    }, png);
}

function pagesIn(engine) {
    let browser;
    before(async () => {
        browser = await puppeteer.launch({ ...ENGINES[engine], headless: true });
    });
    after(async () => {
        await browser?.close();
    });
    keptIn(engine, () => browser);

    for (const program of GALLERIES) {
        test(program + " shows its golden picture 1:1 and a key press ends its wait", { timeout: TIMEOUT }, async () => {
            const page = await open(browser, program);
            assert.equal(await waitForGolden(page, program), "");
            const box = await page.evaluate(() => {
                const canvas = document.getElementById("canvas");
                return [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight,
                        getComputedStyle(canvas).imageRendering];
            });
            assert.deepEqual(box, [800, 600, 800, 600, "pixelated"], "drawn one to one, without smoothing");
            await sleep(300);
            assert.equal(await page.evaluate(() => document.body.dataset.ended), undefined, "waits for a key");
            await page.keyboard.press(" ");
            const end = await ended(page);
            assert.equal(end.code, "0");
            assert.match(end.status, new RegExp(program + " has ended"));
            assert.equal(await differenceFromGolden(page, program), "", "the picture stays");
            await close(page);
        });
    }

    test("gallery_necklaces shows one more necklace at each flip", { timeout: TIMEOUT }, async () => {
        // Every picture the page is handed is read for the glyph cells that
        // hold a ring: a black pixel at the ring's top, where no bead lies,
        // white just above it.
        const page = await open(browser, "gallery_necklaces", () => {
            window.shownGlyphs = [];
            const put = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
                let glyphs = 0;
                const at = (x, y) => image.data.slice(4 * (x + y * image.width), 4 * (x + y * image.width) + 3).join();
                for (let i = 0; i < 14; ++i) {
                    const cx = 65 + 110 * (i % 7);
                    const cy = 65 + 110 * Math.floor(i / 7);
                    if (at(cx, cy - 45) === "0,0,0" && at(cx, cy - 48) === "255,255,255") {
                        ++glyphs;
                    }
                }
                window.shownGlyphs.push(glyphs);
                return put.call(this, image, ...rest);
            };
        });
        assert.equal(await waitForGolden(page, "gallery_necklaces"), "");
        // The final flip, of the same picture, comes just before the wait.
        await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
        const shown = await page.evaluate(() => window.shownGlyphs.filter((glyphs) => glyphs > 0));
        assert.deepEqual(shown, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14],
                         "one more at each flip, then the final flip");
        await page.keyboard.press("Enter");
        assert.equal((await ended(page)).code, "0");
        await close(page);
    });

    test("gallery_lyndon draws on in a background tab, not at the tab's frame or two a second",
         { timeout: TIMEOUT }, async () => {
             const page = await open(browser, "gallery_lyndon", recordFlipTimes, { waitUntil: "domcontentloaded" });
             const front = await browser.newPage(); // in front of the gallery's tab, which the browser hides
             await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
             const flips = await page.evaluate(() => window.flips);
             await front.close();
             assert.ok(flips.length >= 30 && flips[flips.length - 1].hidden, "drawn to its end while hidden");
             const took = flips[flips.length - 1].time - flips[0].time;
             // At one flip a second, its flips would take half a minute.
             assert.ok(took < 5000, "its " + flips.length + " flips took " + Math.round(took) + " ms");
             assert.equal(await differenceFromGolden(page, "gallery_lyndon"), "");
             await close(page);
         });

    test("count_necklaces shows all its output while it waits for Enter, then ends", { timeout: TIMEOUT }, async () => {
        const page = await open(browser, "count_necklaces");
        await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
        assert.equal(await shownText(page), golden("count_necklaces"));
        await page.keyboard.press("Enter");
        const end = await ended(page);
        assert.equal(end.code, "0");
        assert.match(end.status, /count_necklaces has ended/);
        assert.equal(await shownText(page), golden("count_necklaces"));
        await close(page);
    });

    test("list_lyndon shows one length per Enter, from the key or the button", { timeout: 2 * TIMEOUT }, async () => {
        const page = await open(browser, "list_lyndon");
        const steps = stepsOfListLyndon();
        // A wait after each length, and one more at the end.
        assert.equal(steps.length, PROGRAMS.find((p) => p.name === "list_lyndon").waits - 1);
        for (let k = 0; k <= steps.length; ++k) {
            await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
            assert.equal(await shownText(page), steps[Math.min(k, steps.length - 1)], "at wait " + (k + 1));
            if (k % 2 === 0) {
                await page.keyboard.press("Enter");
            } else {
                await page.click("#enter");
            }
        }
        const end = await ended(page);
        assert.equal(end.code, "0");
        assert.equal(await shownText(page), golden("list_lyndon"));
        await close(page);
    });

    for (const program of PROGRAMS.filter((p) => p.kind === "console" && p.waits === 0).map((p) => p.name)) {
        test(program + " prints its output and ends without waiting", { timeout: TIMEOUT }, async () => {
            const page = await open(browser, program);
            const end = await ended(page);
            assert.equal(end.code, "0");
            assert.match(end.status, new RegExp(program + " has ended"));
            assert.equal(await shownText(page), golden(program));
            await close(page);
        });
    }

    // "Save picture" saves what the canvas shows: a PNG named after the
    // gallery, the golden picture's pixels. (The link the page clicks is
    // caught, with the picture it leads to.)
    test("Save picture gives each gallery's golden picture as a PNG named after it", { timeout: 2 * TIMEOUT },
         async () => {
             for (const program of GALLERIES) {
                 const page = await open(browser, program, () => {
                     window.saved = [];
                     const blobs = new Map();
                     const address = URL.createObjectURL;
                     URL.createObjectURL = (blob) => {
                         const url = address(blob);
                         blobs.set(url, blob);
                         return url;
                     };
                     HTMLAnchorElement.prototype.click = function () {
                         window.saved.push({ name: this.download, blob: blobs.get(this.href) });
                     };
                 });
                 assert.equal(await waitForGolden(page, program), "");
                 await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
                 await page.click("#save");
                 const deadline = Date.now() + TIMEOUT / 4;
                 while ((await page.evaluate(() => window.saved.length)) === 0 && Date.now() < deadline) {
                     await sleep(50);
                 }
                 const saved = await page.evaluate(async () => {
                     const { name, blob } = window.saved[0];
                     const data = await new Promise((resolve) => {
                         const reader = new FileReader();
                         reader.onload = () => resolve(reader.result.split(",")[1]);
                         reader.readAsDataURL(blob);
                     });
                     return { name, type: blob.type, png: data };
                 });
                 assert.deepEqual([saved.name, saved.type], [program + ".png", "image/png"]);
                 assert.equal(await differenceFromGolden(page, program, saved.png), "", "the saved picture");
                 await page.keyboard.press("x");
                 assert.equal((await ended(page)).code, "0");
                 await close(page);
             }
         });

    // "Run again" after the end runs the program afresh in the same page:
    // exact again, and a gallery draws again every picture it drew.
    for (const name of ["gallery_lyndon", "list_lyndon", "count_anagrams"]) {
        test(name + " runs again exactly after it ends, without a reload", { timeout: 2 * TIMEOUT }, async () => {
            const program = PROGRAMS.find((p) => p.name === name);
            const page = await open(browser, name, recordFlipTimes);
            await page.evaluate(() => { window.sameDocument = true; });
            const flips = [];
            for (let run = 0; run < 2; ++run) {
                if (run > 0) {
                    assert.ok(await inView(page, "#again"), "Run again is there");
                    await page.click("#again");
                }
                await runsExactly(page, program);
                flips.push(await page.evaluate(() => window.flips.length));
            }
            assert.equal(await page.evaluate(() => window.sameDocument), true, "no reload");
            if (program.kind === "gallery") {
                assert.ok(flips[0] > 0 && flips[1] === 2 * flips[0], "flips at each end: " + flips);
            }
            await close(page);
        });
    }

    // Whatever a browser or an extension left in the pages' key, a page opens
    // in at most two navigations, a French address stays French, and the
    // default address follows a choice of the pages' languages, however
    // written, or else the browser's language.
    const ENGLISH = ["en-GB", "en"];
    const FRENCH_FIRST = ["fr-FR", "fr"];
    const LANDINGS = [
        [ENGLISH, "de", "index", "index"], [ENGLISH, "FR", "index", "index.fr"],
        [ENGLISH, "fr-FR", "index", "index.fr"], [ENGLISH, " fr", "index", "index.fr"],
        [ENGLISH, "en", "index.fr", "index.fr"], [ENGLISH, "de", "gallery_lyndon.fr", "gallery_lyndon.fr"],
        [FRENCH_FIRST, "en", "index", "index"], [FRENCH_FIRST, "EN-gb", "index", "index"],
        [FRENCH_FIRST, "de", "index", "index.fr"], [FRENCH_FIRST, "en", "index.fr", "index.fr"],
        [FRENCH_FIRST, null, "index", "index.fr"],
    ];
    test("a page keeps its address's language and opens in two navigations whatever is stored", { timeout: TIMEOUT },
         async () => {
             for (const [languages, stored, address, lands] of LANDINGS) {
                 const page = await open(browser, address, (languages, stored) => {
                     Object.defineProperty(navigator, "languages", { get: () => languages });
                     sessionStorage.setItem("documents", Number(sessionStorage.getItem("documents")) + 1);
                     if (stored === null) {
                         localStorage.removeItem("necklaces language");
                     } else {
                         localStorage.setItem("necklaces language", stored);
                     }
                 }, { sendsOn: true, waitUntil: "domcontentloaded" }, [languages, stored]);
                 const deadline = Date.now() + TIMEOUT / 4;
                 while (!page.url().endsWith("/" + lands + ".html") && Date.now() < deadline) {
                     await sleep(50);
                 }
                 await sleep(300);
                 const seen = await page.evaluate(() => [location.pathname, Number(sessionStorage.getItem("documents"))])
                     .catch((e) => [page.url(), e.message]);
                 const what = languages[0] + " browser, " + JSON.stringify(stored) + " kept, " + address + ".html";
                 assert.equal(seen[0], "/" + lands + ".html", what);
                 assert.ok(seen[1] <= 2, what + ": " + seen[1] + " documents");
                 await page.close();
             }
         });

    if (engine === "chromium") {
        // Run again leaves nothing of the last run behind: after twenty runs
        // the page has the event listeners it had after one (Chromium's
        // protocol counts them).
        test("gallery_balanced run twenty times keeps the listeners of one run", { timeout: TIMEOUT }, async () => {
            const page = await open(browser, "gallery_balanced");
            const session = await page.createCDPSession();
            const listeners = [];
            for (let run = 1; run <= 20; ++run) {
                if (run > 1) {
                    await page.click("#again");
                }
                await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
                await page.keyboard.press("x");
                await ended(page);
                if (run === 1 || run === 20) {
                    await session.send("HeapProfiler.collectGarbage");
                    listeners.push((await session.send("Memory.getDOMCounters")).jsEventListeners);
                }
            }
            assert.equal(listeners[1], listeners[0], "listeners after one run and after twenty");
            await close(page);
        });
    }

    test("a browser without WebAssembly is told so", { timeout: TIMEOUT }, async () => {
        const page = await open(browser, "gallery_lyndon", () => { delete window.WebAssembly; });
        const status = await page.evaluate(() => document.getElementById("status").textContent);
        assert.match(status, /cannot run WebAssembly/);
        await close(page);
    });

    // Each page as a user meets it beyond the plain run: opened from disk, on
    // a phone's screen with a touch, and by keyboard alone once it ends.
    for (const program of PROGRAMS) {
        for (const row of [{ what: "opened from disk", fromDisk: true },
                           { what: "on a 390 px touch screen", viewport: PHONE }]) {
            test(program.name + " " + row.what, { timeout: 2 * TIMEOUT }, async () => {
                const page = await open(browser, program.name, null, row);
                const touch = row.viewport === PHONE;
                await runsExactly(page, program, { touch });
                if (touch) {
                    const widths = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
                    assert.ok(widths[0] <= widths[1], "the page fits the screen: " + widths);
                }
                await close(page);
            });
        }
    }

    test("after a gallery ends, the focus rests on its status, and Shift+Tab reaches the page's link",
         { timeout: TIMEOUT }, async () => {
             const page = await open(browser, "gallery_balanced");
             assert.equal(await waitForGolden(page, "gallery_balanced"), "");
             await page.keyboard.press("Enter");
             await ended(page);
             assert.equal(await page.evaluate(() => document.activeElement.id), "status");
             // The link is the control before the status.
             await page.keyboard.down("Shift");
             await page.keyboard.press("Tab");
             await page.keyboard.up("Shift");
             assert.equal(await page.evaluate(() => document.activeElement.getAttribute("href")), "index.html");
             await Promise.all([page.waitForNavigation(), page.keyboard.press("Enter")]);
             assert.match(page.url(), /index\.html$/);
             await close(page);
         });

    test("at a console wait, Enter on a focused link follows the link", { timeout: TIMEOUT }, async () => {
        const page = await open(browser, "count_necklaces");
        await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
        await page.focus("nav a");
        await Promise.all([page.waitForNavigation(), page.keyboard.press("Enter")]);
        assert.match(page.url(), /index\.html$/);
        await close(page);
    });

    test("Enter typed while the page loads counts, and the newest output is in view", { timeout: TIMEOUT }, async () => {
        const page = await open(browser, "list_lyndon", null, { waitUntil: "domcontentloaded" });
        for (let k = 0; k < 3; ++k) {
            await page.keyboard.press("Enter");
        }
        await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
        assert.equal(await shownText(page), stepsOfListLyndon()[3], "three Enters carry it to its fourth wait");
        for (let k = 0; k < 8; ++k) {
            await page.keyboard.press("Enter");
        }
        // (Polled from here: puppeteer-core's waitForFunction builds its test
        // with Function(), which the page's policy refuses in Firefox ESR 140.)
        const deadline = Date.now() + TIMEOUT / 2;
        while (!(await shownText(page)).includes("LONGUEUR 12") && Date.now() < deadline) {
            await sleep(50);
        }
        await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
        const view = await page.evaluate(() => {
            const output = document.getElementById("output");
            return [output.scrollTop + output.clientHeight, output.scrollHeight];
        });
        assert.ok(view[0] >= view[1] - 1, "the box shows its last line: " + view);
        await close(page);
    });

    // Any key ends a gallery's wait, as in its window, but the browser's own:
    // Tab, the function keys, shortcuts, a modifier alone.
    for (const program of GALLERIES) {
        for (const key of ["a", "7"]) {
            test(program + ": Tab, F2, Ctrl+L and Shift leave its wait, '" + key + "' ends it", { timeout: TIMEOUT },
                 async () => {
                     const page = await open(browser, program);
                     assert.equal(await waitForGolden(page, program), "");
                     await page.keyboard.press("Shift");
                     await page.keyboard.press("F2");
                     await page.keyboard.down("Control");
                     await page.keyboard.press("l");
                     await page.keyboard.up("Control");
                     await page.keyboard.press("Tab");
                     await sleep(300);
                     assert.equal(await page.evaluate(() => document.body.dataset.waiting), "key", "still waits");
                     assert.match(await page.evaluate(() => document.getElementById("status").textContent),
                                  new RegExp(program + " waits for a key"));
                     await page.evaluate(() => document.activeElement.blur());
                     await page.keyboard.press(key);
                     assert.equal((await ended(page)).code, "0");
                     await close(page);
                 });
        }
    }

    test("Escape on the focused button goes on, and the focus then rests on the status", { timeout: TIMEOUT },
         async () => {
             const page = await open(browser, "gallery_necklaces");
             assert.equal(await waitForGolden(page, "gallery_necklaces"), "");
             await page.focus("#key");
             await page.keyboard.press("Escape");
             assert.equal((await ended(page)).code, "0");
             assert.equal(await page.evaluate(() => document.activeElement.id), "status");
             await close(page);
         });

    // The picture and its button, and a console page's button, in view
    // unscrolled on a laptop's screen and on a phone held sideways; the
    // picture is the same.
    const LAPTOP = { width: 1366, height: 650 };
    const LANDSCAPE = { width: 667, height: 375, isMobile: true, hasTouch: true };
    for (const viewport of [LAPTOP, LANDSCAPE]) {
        test("gallery_balanced fits a " + viewport.width + "x" + viewport.height + " screen with its button",
             { timeout: TIMEOUT }, async () => {
                 const page = await open(browser, "gallery_balanced", null, { viewport });
                 assert.equal(await waitForGolden(page, "gallery_balanced"), "");
                 assert.equal(await page.evaluate(() => window.scrollY), 0);
                 assert.ok(await inView(page, "#canvas"), "the whole picture");
                 assert.ok(await inView(page, "#key"), "its button");
                 await page.tap("#key");
                 assert.equal((await ended(page)).code, "0");
                 await close(page);
             });
    }
    test("list_lyndon's button stays in view as its output grows on a 1366x650 screen", { timeout: TIMEOUT },
         async () => {
             const page = await open(browser, "list_lyndon", null, { viewport: LAPTOP });
             for (let k = 0; k < 8; ++k) {
                 await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
                 await page.keyboard.press("Enter");
             }
             await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
             assert.equal(await shownText(page), stepsOfListLyndon()[8]);
             assert.equal(await page.evaluate(() => window.scrollY), 0);
             assert.ok(await inView(page, "#enter"), "the button");
             assert.ok(await inView(page, "#output"), "the output's box");
             await close(page);
         });

    // Drawn smaller than it is, the picture is smoothed, so that each ring
    // stays one piece: as many dark pieces at 375 px wide on a screen of two
    // pixels a point as at one to one.
    test("gallery_balanced shrunk on a phone keeps its rings whole", { timeout: TIMEOUT }, async () => {
        const counts = [];
        for (const viewport of [DESKTOP, { width: 375, height: 812, deviceScaleFactor: 2 }]) {
            const page = await open(browser, "gallery_balanced", null, { viewport });
            assert.equal(await waitForGolden(page, "gallery_balanced"), "");
            const png = await (await page.$("#canvas")).screenshot({ encoding: "base64" });
            counts.push(await darkPieces(page, png));
            await close(page);
        }
        assert.equal(counts[0], 26, "one piece a necklace at one to one");
        assert.ok(Math.abs(counts[1] - counts[0]) <= 2, "dark pieces, one to one and shrunk: " + counts);
    });

    // Printed, list_lyndon's listing flows over the pages whole: every
    // heading and every word's line is in the PDF's text.
    test("list_lyndon prints its whole listing", { timeout: 2 * TIMEOUT }, async (t) => {
        if (!process.env.PDFTOTEXT) {
            t.skip("no pdftotext (poppler-utils) to read the PDF with");
            return;
        }
        const page = await open(browser, "list_lyndon");
        const waits = PROGRAMS.find((p) => p.name === "list_lyndon").waits;
        for (let k = 0; k < waits; ++k) {
            await page.keyboard.press("Enter");
        }
        assert.equal((await ended(page)).code, "0");
        let pdf;
        try {
            pdf = await page.pdf({ format: "A4", printBackground: false, timeout: TIMEOUT });
        } catch (e) {
            if (engine === "firefox" && /not supported|unsupported|unknown command/i.test(e.message)) {
                t.skip("this Firefox does not print for puppeteer-core: " + e.message);
                await close(page);
                return;
            }
            throw e;
        }
        const file = path.join(require("node:os").tmpdir(), "list_lyndon-" + engine + "-" + process.pid + ".pdf");
        fs.writeFileSync(file, pdf);
        // pdftotext's layout mode keeps each line a line (a page starts with
        // a form feed), with its own spacing: the words are compared with
        // each run of spaces as one.
        const text = require("node:child_process").execFileSync(process.env.PDFTOTEXT, ["-layout", file, "-"],
                                                                 { encoding: "utf8" });
        fs.unlinkSync(file);
        const words = (lines) => lines.map((line) => line.trim().replace(/ +/g, " "))
            .filter((line) => /^\d+ :( [01])+$/.test(line));
        const lines = golden("list_lyndon").split("\n");
        const printed = text.split(/[\n\f]/);
        assert.deepEqual(words(printed), words(lines), "every word's line, in order");
        for (const heading of lines.filter((line) => line.includes("MOTS DE LYNDON"))) {
            assert.ok(text.includes(heading.trim()), heading.trim());
        }
        assert.doesNotMatch(text, /has ended/, "no status on paper");
        await close(page);
    });

    // Back to a page that the browser kept: Enter answers its next wait, not
    // the link that left it.
    test("list_lyndon, left by its link and come back to, goes on at the next Enter", { timeout: TIMEOUT },
         async () => {
             const page = await open(browser, "list_lyndon", () => {
                 window.addEventListener("pageshow", (e) => { window.restored = e.persisted; });
             });
             for (let k = 0; k < 3; ++k) {
                 await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
                 await page.keyboard.press("Enter");
             }
             await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
             page.navigatedAway = true;
             await Promise.all([page.waitForNavigation(), page.click("nav a")]);
             // (Not awaited: over WebDriver BiDi, puppeteer-core hears of no
             // navigation when Firefox restores a page from its cache.)
             page.goBack().catch(() => {});
             const where = () => page.evaluate(() => location.pathname + " " + (document.body.dataset.waiting || ""))
                 .catch(() => "");
             const backBy = Date.now() + TIMEOUT / 2;
             while ((await where()) !== "/list_lyndon.html enter" && Date.now() < backBy) {
                 await sleep(50);
             }
             const restored = await page.evaluate(() => window.restored);
             const before = await shownText(page);
             await page.keyboard.press("Enter");
             const deadline = Date.now() + TIMEOUT / 2;
             while ((await shownText(page)) === before && Date.now() < deadline) {
                 await sleep(50);
             }
             assert.equal(await page.evaluate(() => location.pathname), "/list_lyndon.html", "Enter stayed on the page");
             const steps = stepsOfListLyndon();
             assert.equal(await shownText(page), restored ? steps[4] : steps[1],
                          restored ? "restored, it went on where it was" : "loaded again, it went on once");
             await close(page);
         });

    test("the output is a polite log, its text in French, and a gallery's picture says what it shows",
         { timeout: TIMEOUT },
         async () => {
             const page = await open(browser, "count_necklaces");
             await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
             // Its English name in English, only what the program writes in
             // French.
             const output = await page.evaluate(() => {
                 const box = document.getElementById("output");
                 const french = [...document.querySelectorAll("main [lang]")].filter((e) => e.lang === "fr");
                 return [box.getAttribute("role"), box.getAttribute("aria-live"), box.closest("[lang]").lang,
                         french.map((e) => e.textContent).join("")];
             });
             assert.deepEqual(output, ["log", "polite", "en", golden("count_necklaces")]);
             await close(page);
             const gallery = await open(browser, "gallery_lyndon");
             const label = await gallery.evaluate(() => document.getElementById("canvas").getAttribute("aria-label"));
             assert.match(label, /30 Lyndon words of length eight, 00000001 to 01111111/);
             await gallery.keyboard.press("x");
             await ended(gallery);
             await close(gallery);
         });

    // At a gallery's wait a screen reader finds every word drawn, in the
    // order drawn, in both languages, and again after Run again; and the
    // heading names the program whole. The words a gallery should draw, a
    // class each: the least rotation of each class in increasing order, of
    // six letters; those whose rotations all differ, of eight; of ten with
    // five 1s, one word of each class, in the order of the program's own
    // reduction (its words are compared as classes).
    const rotations = (w) => [...w].map((_, k) => w.slice(k) + w.slice(0, k));
    const least = (n, keep) => [...Array(1 << n).keys()].map((v) => v.toString(2).padStart(n, "0"))
        .filter((w) => rotations(w).every((r) => r >= w) && keep(w));
    const DRAWN = {
        gallery_necklaces: { words: least(6, () => true), inOrder: true },
        gallery_lyndon: { words: least(8, (w) => rotations(w).slice(1).every((r) => r !== w)), inOrder: true },
        gallery_balanced: { words: least(10, (w) => w.replace(/0/g, "").length === 5), inOrder: false },
    };
    const classes = (words, program) => {
        const leastOf = words.map((w) => rotations(w).sort()[0]);
        return DRAWN[program].inOrder ? words : leastOf.sort();
    };
    for (const program of GALLERIES) {
        test(program + " tells a screen reader every word it drew, in English and in French", { timeout: TIMEOUT },
             async () => {
                 for (const address of [program, program + ".fr"]) {
                     const page = await open(browser, address);
                     for (let run = 0; run < 2; ++run) {
                         if (run > 0) {
                             await page.click("#again");
                         }
                         await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
                         const told = await page.evaluate(() => ({
                             heading: document.querySelector("h1").getAttribute("aria-label") ||
                                      document.querySelector("h1").textContent,
                             label: document.getElementById("drawn").getAttribute("aria-label"),
                             words: [...document.querySelectorAll("#drawn li")].map((item) => item.textContent),
                         }));
                         assert.equal(told.heading, program);
                         assert.match(told.label, address.endsWith(".fr") ? /^Les mots dessinés/ : /^The words drawn/);
                         assert.deepEqual(classes(told.words, program), DRAWN[program].words,
                                          address + ", run " + (run + 1));
                         await page.keyboard.press("x");
                         await ended(page);
                     }
                     if (engine === "chromium") {
                         // As Chromium's accessibility tree holds them.
                         const list = await page.$("#drawn");
                         const tree = await page.accessibility.snapshot({ root: list, interestingOnly: false });
                         const names = [];
                         const walk = (node) => {
                             if (node.role === "listitem") {
                                 // (Its name after the list's marker, "1. ".)
                                 names.push((node.name || node.children?.map((c) => c.name).join(""))
                                     .replace(/^\d+\. /, ""));
                             }
                             node.children?.forEach(walk);
                         };
                         walk(tree);
                         assert.deepEqual(classes(names, program), DRAWN[program].words, "the accessibility tree");
                         const heading = await page.accessibility.snapshot({ root: await page.$("h1") });
                         assert.equal(heading.name, program, "the heading's name");
                     }
                     await close(page);
                 }
             });
    }

    test("the index has one link a program", { timeout: TIMEOUT }, async () => {
        const page = await open(browser, "index");
        const links = await page.evaluate(() => [...document.querySelectorAll("main a")].map((a) => a.getAttribute("href")));
        assert.deepEqual(links.slice().sort(), PROGRAMS.map((p) => p.name + ".html").sort());
        await close(page);
    });

    // axe-core's rules, on every page and the index, at the program's first
    // wait or end, whichever comes first. axe is handed to the page by the
    // client, as the page's policy lets no other script in.
    for (const name of [...PROGRAMS.map((p) => p.name), "index"]) {
        test("axe-core finds no violation on " + name + ".html", { timeout: TIMEOUT }, async () => {
            const page = await open(browser, name);
            if (name !== "index") {
                await page.waitForSelector("body[data-waiting], body[data-ended]", { timeout: TIMEOUT });
            }
            await page.evaluate(AXE);
            const violations = await page.evaluate(async () =>
                (await window.axe.run()).violations.map((v) => v.id + " (" + v.nodes.length + "): " + v.help));
            assert.deepEqual(violations, []);
            await close(page);
        });
    }
}

// The pages as an app a visitor keeps: installed, offline, and whole after
// Back; and never silent where their script does not load.
function keptIn(engine, browser) {
    if (engine === "chromium") {
        test("Chromium finds every page installable", { timeout: 2 * TIMEOUT }, async () => {
            for (const name of [...PROGRAMS.map((p) => p.name), "index"]) {
                const page = await open(browser(), name);
                const session = await page.createCDPSession();
                const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
                assert.deepEqual(installabilityErrors, [], name + ".html");
                await close(page);
            }
        });
    }

    if (engine === "chromium") {
        // The pages are the same for both engines: read once.
        test("every page's head links its English and French addresses, the English one the default", () => {
            for (const name of ["index", ...PROGRAMS.map((p) => p.name)]) {
                for (const page of [name + ".html", name + ".fr.html"]) {
                    const head = fs.readFileSync(path.join(WEB_DIR, page), "utf8").split("</head>")[0];
                    const links = [...head.matchAll(/<link rel="alternate" hreflang="([^"]+)" href="([^"]+)">/g)]
                        .map((m) => m[1] + " " + m[2]);
                    assert.deepEqual(links, ["en " + name + ".html", "fr " + name + ".fr.html",
                                             "x-default " + name + ".html"], page);
                }
            }
        });

        // The manifest is the same for both engines: read once.
        test("the manifest has an id, plain and maskable icons, a shortcut a program and the galleries' screenshots",
             { timeout: TIMEOUT }, async () => {
                 const manifest = JSON.parse(fs.readFileSync(path.join(WEB_DIR, "manifest.webmanifest"), "utf8"));
                 assert.equal(manifest.id, manifest.start_url);
                 const icon = (purpose) => manifest.icons.find((i) => i.sizes === "512x512" &&
                                                                      (i.purpose || "any") === purpose);
                 assert.ok(icon("any") && icon("maskable"), "a 512 px icon of each purpose");
                 assert.deepEqual(manifest.shortcuts.map((s) => s.url).sort(),
                                  PROGRAMS.map((p) => p.name + ".html").sort());
                 const page = await open(browser(), "index");
                 const read = (file) => page.evaluate(async (png) => {
                     const image = await window.decodedPng(png);
                     return { width: image.width, height: image.height, data: [...image.data] };
                 }, fs.readFileSync(path.join(WEB_DIR, file)).toString("base64"));
                 for (const program of GALLERIES) {
                     for (const [form, size] of [["wide", "800x600"], ["narrow", "600x1000"]]) {
                         const shot = manifest.screenshots.find((s) => s.form_factor === form &&
                                                                       s.src.startsWith(program));
                         assert.equal(shot?.sizes, size, program + ", " + form);
                         const image = await read(shot.src);
                         assert.equal(image.width + "x" + image.height, size, shot.src + "'s size");
                     }
                     assert.ok(fs.readFileSync(path.join(WEB_DIR, program + ".png"))
                         .equals(fs.readFileSync(path.join(GOLDEN_DIR, program + ".png"))), "the wide one is golden");
                 }
                 // The maskable icon's artwork, every pixel not white, inside
                 // the safe zone: a circle of 40 % of the side.
                 const masked = await read(icon("maskable").src);
                 let farthest = 0;
                 for (let i = 0; i < masked.data.length; i += 4) {
                     if (masked.data[i] < 250 || masked.data[i + 1] < 250 || masked.data[i + 2] < 250) {
                         const x = (i / 4) % masked.width + 0.5;
                         const y = Math.floor(i / 4 / masked.width) + 0.5;
                         farthest = Math.max(farthest, Math.hypot(x - masked.width / 2, y - masked.height / 2));
                     }
                 }
                 assert.ok(farthest > 0 && farthest <= 0.4 * masked.width, "the ring reaches " + farthest.toFixed(1));
                 const themes = await page.evaluate(() => [...document.querySelectorAll("meta[name=theme-color]")]
                     .map((meta) => meta.media));
                 assert.deepEqual(themes, ["(prefers-color-scheme: light)", "(prefers-color-scheme: dark)"]);
                 await close(page);
             });
    }

    test("after one visit to the index, every page opens and runs exactly, and again, with the network gone",
         { timeout: 4 * TIMEOUT }, async () => {
             const site = await serve(WEB_DIR);
             const first = await open(browser(), "index", recordNotes, { at: site.origin });
             assert.equal((await offlineCopy(first)).length, 1, "one copy of the pages");
             await offlineNote(first, /works offline/);
             // ("works" alone, where the copy was made before the page heard
             // of it.)
             const notes = await first.evaluate(() => window.notes.join(" | "));
             assert.ok(["necklaces is being kept for offline use on this device… | " +
                        "necklaces now works offline on this device.",
                        "necklaces works offline on this device."].includes(notes), notes);
             // The copy: the pages' files, every file the manifests name
             // among them, and nothing else.
             const named = ["manifest.webmanifest", "manifest.fr.webmanifest"].flatMap((file) => {
                 const manifest = JSON.parse(fs.readFileSync(path.join(WEB_DIR, file), "utf8"));
                 return [manifest.start_url, ...[...manifest.icons, ...manifest.screenshots].map((i) => i.src),
                         ...manifest.shortcuts.map((s) => s.url)];
             });
             const kept = await first.evaluate(async () => {
                 const cache = await caches.open((await caches.keys())[0]);
                 return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1));
             });
             assert.deepEqual(named.filter((file) => !kept.includes(file)), [], "named in a manifest, not kept");
             assert.deepEqual(kept.sort(), fs.readdirSync(WEB_DIR).filter((file) => file !== "service-worker.js").sort());
             site.stop();
             await close(first);
             const index = await open(browser(), "index", null, { at: site.origin });
             assert.equal(await index.evaluate(() => document.querySelectorAll("main a").length), PROGRAMS.length);
             await close(index);
             // And each runs again there.
             for (const program of PROGRAMS) {
                 const page = await open(browser(), program.name, null, { at: site.origin });
                 await runsExactly(page, program);
                 await page.click("#again");
                 await runsExactly(page, program);
                 await close(page);
             }
         });

    test("a new build of the pages replaces the last one's copy at the next visit online", { timeout: TIMEOUT },
         async () => {
             const folder = fs.mkdtempSync(path.join(require("node:os").tmpdir(), "necklaces-pages-"));
             fs.cpSync(WEB_DIR, folder, { recursive: true });
             const site = await serve(folder);
             try {
                 const page = await open(browser(), "index", null, { at: site.origin });
                 const before = await offlineCopy(page);
                 // Another build: another index, and so a worker whose cache
                 // has another name.
                 fs.appendFileSync(path.join(folder, "index.html"), "<!-- the next build -->\n");
                 const hash = require("node:crypto").createHash("sha256")
                     .update(fs.readFileSync(path.join(folder, "index.html"))).digest("hex");
                 const worker = path.join(folder, "service-worker.js");
                 const text = fs.readFileSync(worker, "utf8");
                 const next = text.replace(/(const CACHE = PREFIX \+ ")[0-9a-f]+"/, "$1next\"")
                     .replace(/(\["index\.html", ")[0-9a-f]+"/, "$1" + hash + "\"");
                 assert.notEqual(next, text, "the worker names its cache after the build");
                 fs.writeFileSync(worker, next);
                 await page.reload();
                 const deadline = Date.now() + TIMEOUT / 2;
                 let after = before;
                 while ((after.length !== 1 || after[0] === before[0]) && Date.now() < deadline) {
                     await sleep(100);
                     after = await page.evaluate(() => caches.keys());
                 }
                 assert.equal(after.length, 1, "the last build's copy is deleted: " + after);
                 assert.match(after[0], / next$/);
                 // (Read from the cache: the page's policy lets it fetch nothing.)
                 const index = await page.evaluate(() => caches.match("index.html").then((kept) => kept.text()));
                 assert.match(index, /the next build/, "the new copy holds the new build");
                 // The page, still the last build's, says that a newer one is
                 // ready, and its button shows it.
                 assert.match(await offlineNote(page, /newer/), /^A newer version of necklaces is ready\. Reload$/);
                 await Promise.all([page.waitForNavigation(), page.click("#offline button")]);
                 const shown = await page.evaluate(() => new XMLSerializer().serializeToString(document));
                 assert.match(shown, /the next build/, "the reload shows the new build");
                 await close(page);
             } finally {
                 site.stop();
                 fs.rmSync(folder, { recursive: true });
             }
         });

    // A host that lacks a file, gives one as no browser takes it or cut
    // short, or gives no worker at all: nothing is kept, the note says so (never that the pages
    // work offline), and once the host is mended, the next reload runs the
    // program exactly and keeps the pages.
    const NOT_KEPT = "necklaces could not be kept for offline use: this host did not give all of its files.";
    const BAD_HOSTS = [
        { what: "lacks icon-512.png", file: "icon-512.png", headers: null, note: NOT_KEPT },
        { what: "gives gallery_lyndon.js as application/octet-stream with nosniff", file: "gallery_lyndon.js",
          headers: { "Content-Type": "application/octet-stream", "X-Content-Type-Options": "nosniff" },
          note: NOT_KEPT },
        { what: "gives a thumbnail as an HTML page", file: "gallery_lyndon-thumbnail.png",
          headers: { "Content-Type": "text/html" }, note: NOT_KEPT },
        { what: "cuts necklaces.js short", file: "necklaces.js", cut: true, note: NOT_KEPT },
        { what: "has no service-worker.js", file: "service-worker.js", headers: null,
          note: "necklaces cannot be kept for offline use here: this host does not give its worker." },
    ];
    for (const row of BAD_HOSTS) {
        test("where the host " + row.what + ", nothing is kept; mended, the next reload runs and keeps the pages",
             { timeout: 2 * TIMEOUT }, async () => {
                 let mended = false;
                 const bad = (file) => !mended && file === row.file;
                 const site = await serve(WEB_DIR, (file) => (bad(file) && "headers" in row ? row.headers : undefined),
                                          { cut: (file) => bad(file) && row.cut === true });
                 try {
                     const page = await open(browser(), "gallery_lyndon", recordNotes, { at: site.origin });
                     assert.equal(await offlineNote(page, /could not|cannot/), row.note);
                     const kept = await page.evaluate(() => caches.keys());
                     assert.deepEqual(kept.filter((name) => name.startsWith("necklaces " + site.origin + "/")), [],
                                      "no cache left");
                     mended = true;
                     await page.reload();
                     await runsExactly(page, PROGRAMS.find((p) => p.name === "gallery_lyndon"));
                     assert.match(await offlineNote(page, /works offline/), /works offline/);
                     const notes = await page.evaluate(() => window.notes);
                     assert.ok(notes.every((note) => !/could not|cannot/.test(note)), notes.join(" | "));
                     await page.close();
                 } finally {
                     site.stop();
                 }
             });
    }

    // A gallery left by its link at any moment and come back to finishes as
    // it would have: its picture exact, the focus on its button, and a
    // letter (any key but the button's Enter and Space) ends its wait.
    // Left while it draws, a page was restored half-drawn and stayed so,
    // more often on a busy machine: each moment is tried more than once.
    const LEAVE_MOMENTS = [{ what: "soon after it loads", after: 80 }, { what: "while it draws", after: 250 },
                           { what: "at its final wait", after: "waiting" }];
    for (const program of GALLERIES) {
        for (const moment of LEAVE_MOMENTS) {
            test(program + " left " + moment.what + " and come back to finishes exactly, and a letter ends it",
                 { timeout: 2 * TIMEOUT }, async () => {
                     for (let run = 0; run < 2; ++run) {
                         const page = await open(browser(), program, () => {
                             window.addEventListener("pageshow", (e) => { window.restored = e.persisted; });
                         });
                         if (moment.after === "waiting") {
                             await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
                         } else {
                             await sleep(moment.after);
                         }
                         page.navigatedAway = true;
                         await Promise.all([page.waitForNavigation(), page.click("nav a")]);
                         // (Not awaited: see list_lyndon's case.)
                         page.goBack().catch(() => {});
                         const where = () => page.evaluate(() => location.pathname + " " + window.restored)
                             .catch(() => "");
                         // Restored from the back/forward cache, or (where the
                         // browser kept no copy of a page left while it
                         // loaded, as Firefox may on a busy machine) loaded
                         // afresh: either way it must finish exactly.
                         const back = new RegExp("^/" + program + "\\.html (true|false)$");
                         const backBy = Date.now() + TIMEOUT / 2;
                         while (!back.test(await where()) && Date.now() < backBy) {
                             await sleep(50);
                         }
                         assert.match(await where(), back, "back on the gallery's page");
                         const restored = (await where()).endsWith(" true");
                         assert.equal(await waitForGolden(page, program), "", "run " + (run + 1) + ": the picture");
                         await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
                         if (restored) {
                             // Its focus as it was left, on the button.
                             assert.equal(await page.evaluate(() => document.activeElement.id), "key");
                         }
                         await page.keyboard.press("x");
                         assert.equal((await ended(page)).code, "0");
                         await close(page);
                     }
                 });
        }
    }

    // A host that answers every request late: until the program waits, the
    // status says the page loads (never that its script did not load), and
    // a gallery's picture and button are in view from the first look.
    test("on a slow host the pages say they load, never that they failed, the picture fitted", { timeout: TIMEOUT },
         async () => {
             const site = await serve(WEB_DIR, undefined, { delay: 1500 });
             try {
                 for (const name of ["gallery_lyndon", "count_necklaces"]) {
                     const page = await browser().newPage();
                     await setViewport(page, { width: 1366, height: 650 });
                     const going = page.goto(site.origin + "/" + name + ".html", { timeout: TIMEOUT });
                     const said = new Set();
                     let firstLook = null;
                     const deadline = Date.now() + TIMEOUT / 2;
                     for (let state = null; !state?.waits && Date.now() < deadline; await sleep(100)) {
                         state = await page.evaluate(() => {
                             const status = document.getElementById("status");
                             const button = document.querySelector("#key, #enter");
                             const box = button?.getBoundingClientRect();
                             return status && { status: status.textContent, waits: "waiting" in document.body.dataset,
                                                buttonInView: box.bottom <= window.innerHeight };
                         }).catch(() => null);
                         if (state) {
                             said.add(state.status);
                             firstLook ??= state;
                         }
                     }
                     await going;
                     assert.ok(firstLook, name + " was seen while it loaded");
                     assert.ok(firstLook.buttonInView, name + "'s button in view at the first look");
                     assert.ok([...said].every((text) => !/cannot run/.test(text)), [...said].join(" | "));
                     assert.ok(said.has("Loading " + name + "…"), [...said].join(" | "));
                     await page.close();
                 }
             } finally {
                 site.stop();
             }
         });

    const SCRIPT_NOT_LOADED = [
        { what: "missing", headers: (file) => (file === "necklaces.js" ? null : undefined) },
        { what: "served as text/plain with nosniff",
          headers: (file) => (file === "necklaces.js"
              ? { "Content-Type": "text/plain", "X-Content-Type-Options": "nosniff" } : undefined) },
    ];
    for (const row of SCRIPT_NOT_LOADED) {
        test("where necklaces.js is " + row.what + ", the pages say so", { timeout: TIMEOUT }, async () => {
            const site = await serve(WEB_DIR, row.headers);
            try {
                for (const name of ["gallery_lyndon", "count_necklaces"]) {
                    const page = await open(browser(), name, null, { at: site.origin });
                    const status = await page.evaluate(() => {
                        const box = document.getElementById("status").getBoundingClientRect();
                        return [document.getElementById("status").textContent, box.width > 0 && box.height > 0];
                    });
                    const words = name + " cannot run here: this page's script, necklaces.js, did not load.";
                    assert.deepEqual(status, [words, true]);
                    await page.close();
                }
            } finally {
                site.stop();
            }
        });
    }
}

// A visitor's own settings: text of 32 px by default and 24 at the least,
// as for low vision, and a dark preference. Each engine takes them as its
// settings (Chromium's profile, Firefox's preferences).
const SETTINGS = {
    chromium: (folder) => {
        fs.mkdirSync(path.join(folder, "Default"), { recursive: true });
        fs.writeFileSync(path.join(folder, "Default", "Preferences"), JSON.stringify({
            webkit: { webprefs: { default_font_size: 32, minimum_font_size: 24 } } }));
        return { userDataDir: folder, args: [...ENGINES.chromium.args, "--force-dark-mode"] };
    },
    firefox: () => ({ extraPrefsFirefox: { "font.size.variable.x-western": 32, "font.minimum-size.x-western": 24,
                                           "layout.css.prefers-color-scheme.content-override": 0 } }),
};
function settingsIn(engine) {
    let browser;
    let folder;
    before(async () => {
        folder = fs.mkdtempSync(path.join(require("node:os").tmpdir(), "necklaces-" + engine + "-"));
        browser = await puppeteer.launch({ ...ENGINES[engine], ...SETTINGS[engine](folder), headless: true });
    });
    after(async () => {
        await browser?.close();
        fs.rmSync(folder, { recursive: true, force: true });
    });

    // On a phone: nothing wider than the screen, the picture or the output
    // and its button in view unscrolled, the page's colours dark around the
    // exact picture, and no violation of axe-core's rules (contrast among
    // them).
    // Where the engine measures layout shifts (Chromium), nothing moves from
    // the first paint to the first wait or the end: not as the output comes.
    const recordShifts = () => {
        window.shifted = 0;
        if (PerformanceObserver.supportedEntryTypes.includes("layout-shift")) {
            new PerformanceObserver((list) => {
                for (const entry of list.getEntries()) {
                    window.shifted += entry.hadRecentInput ? 0 : entry.value;
                }
            }).observe({ type: "layout-shift", buffered: true });
        }
    };
    for (const name of [...PROGRAMS.map((p) => p.name), "index"]) {
        test(name + ".html with large text and a dark preference on a 390 px phone", { timeout: TIMEOUT }, async () => {
            const page = await open(browser, name, recordShifts, { viewport: PHONE });
            const look = await page.evaluate(() => [getComputedStyle(document.body).fontSize,
                                                    matchMedia("(prefers-color-scheme: dark)").matches,
                                                    getComputedStyle(document.body).backgroundColor]);
            assert.deepEqual(look.slice(0, 2), ["32px", true], "the settings hold");
            const background = look[2].match(/\d+/g).slice(0, 3).map(Number);
            assert.ok(background.every((channel) => channel < 64), "a dark page: " + look[2]);
            if (name !== "index") {
                await page.waitForSelector("body[data-waiting], body[data-ended]", { timeout: TIMEOUT });
                const gallery = GALLERIES.includes(name);
                if (gallery) {
                    assert.equal(await waitForGolden(page, name), "");
                }
                assert.equal(await page.evaluate(() => window.scrollY), 0);
                assert.ok(await inView(page, gallery ? "#canvas" : "#output"), gallery ? "the picture" : "the output");
                assert.ok(await inView(page, gallery ? "#key" : "#enter"), "its button");
                assert.ok((await page.evaluate(() => window.shifted)) < 0.01, "the layout shifted");
                if (!gallery) {
                    // Long lines wrap inside the box, as in a terminal: no
                    // sideways scrolling, and the output itself unchanged.
                    const output = await page.evaluate(() => {
                        const box = document.getElementById("output");
                        return [box.scrollWidth, box.clientWidth];
                    });
                    assert.ok(output[0] <= output[1], "the output's lines wrap: " + output);
                }
            } else {
                const first = await page.evaluate(() => document.querySelector("main li a").getBoundingClientRect().bottom);
                assert.ok(first <= PHONE.height, "the first program's link ends at " + first);
            }
            const widths = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
            assert.ok(widths[0] <= widths[1], "nothing wider than the screen: " + widths);
            await page.evaluate(AXE);
            const violations = await page.evaluate(async () =>
                (await window.axe.run()).violations.map((v) => v.id + " (" + v.nodes.length + "): " + v.help));
            assert.deepEqual(violations, []);
            await close(page);
        });
    }

    // A phone held sideways: the page is taller than the screen, and the
    // picture takes the wheel, a swipe and a pinch as the text does, while
    // a key still reaches the gallery.
    test("gallery_lyndon with large text on a phone held sideways: the picture fills its height, the wheel scrolls",
         { timeout: TIMEOUT }, async () => {
             const page = await open(browser, "gallery_lyndon", null,
                                     { viewport: { width: 844, height: 390, isMobile: true, hasTouch: true } });
             assert.equal(await waitForGolden(page, "gallery_lyndon"), "");
             // The picture has the screen's height, its words beside it (under
             // them, it had a quarter of the width).
             const width = await page.evaluate(() => document.getElementById("canvas").clientWidth / window.innerWidth);
             assert.ok(width >= 0.45, "the picture takes " + Math.round(100 * width) + " % of the width");
             assert.ok(await inView(page, "#canvas"), "the whole picture");
             assert.ok(await inView(page, "#key"), "its button");
             const tall = await page.evaluate(() => document.documentElement.scrollHeight - window.innerHeight);
             assert.ok(tall > 0, "the page is taller than the screen");
             const uncancelled = await page.evaluate(() => {
                 const canvas = document.getElementById("canvas");
                 return ["wheel", "touchstart", "touchmove", "touchend", "mousedown", "mousemove"]
                     .filter((type) => canvas.dispatchEvent(new Event(type, { bubbles: true, cancelable: true })));
             });
             assert.deepEqual(uncancelled, ["wheel", "touchstart", "touchmove", "touchend", "mousedown", "mousemove"],
                              "nothing cancels what the browser does with them");
             const box = await (await page.$("#canvas")).boundingBox();
             await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
             await page.mouse.wheel({ deltaY: 120 });
             const deadline = Date.now() + TIMEOUT / 4;
             while ((await page.evaluate(() => window.scrollY)) === 0 && Date.now() < deadline) {
                 await sleep(50);
             }
             assert.ok((await page.evaluate(() => window.scrollY)) > 0, "the page scrolled");
             await page.evaluate(() => document.activeElement.blur());
             await page.keyboard.press("x");
             assert.equal((await ended(page)).code, "0");
             await close(page);
         });
}

// A browser that prefers French: each page, asked for by its English
// address, is its French one, every word of the page's own French, and the
// programs' output the same bytes. Each engine takes French as its
// language (Chromium's --lang, Firefox's accepted languages).
const FRENCH = {
    chromium: { args: [...ENGINES.chromium.args, "--lang=fr-FR", "--accept-lang=fr-FR,fr"] },
    firefox: { extraPrefsFirefox: { "intl.accept_languages": "fr-FR, fr" } },
};
// The page's own words: its text outside names (code) and the programs'
// output (samp), and its labels; each longer than a short name.
function ownWords() {
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (!node.parentElement.closest("code, samp, script, noscript")) {
            texts.push(node.textContent.trim());
        }
    }
    for (const element of document.querySelectorAll("[aria-label]")) {
        texts.push(element.getAttribute("aria-label"));
    }
    return texts.filter((text) => /[a-z].*\s.*[a-z]/i.test(text));
}
function inFrench(engine) {
    let browser;
    let englishBrowser;
    before(async () => {
        browser = await puppeteer.launch({ ...ENGINES[engine], ...FRENCH[engine], headless: true });
        englishBrowser = await puppeteer.launch({ ...ENGINES[engine], headless: true });
    });
    after(async () => {
        await browser?.close();
        await englishBrowser?.close();
    });
    for (const name of ["index", ...PROGRAMS.map((p) => p.name)]) {
        test(name + ".html in French for a browser that prefers French, its output the same", { timeout: TIMEOUT },
             async () => {
                 // The English page, as an English browser gets it (not a
                 // French browser told otherwise by a script of the test's,
                 // which Firefox may run after the page's own has sent it on
                 // to French, cutting its requests short).
                 const english = await open(englishBrowser, name, null);
                 const englishWords = new Set(await english.evaluate(ownWords));
                 await close(english);
                 const page = await open(browser, name, null, { sendsOn: true });
                 const deadline = Date.now() + TIMEOUT / 2;
                 while (!page.url().endsWith("/" + name + ".fr.html") && Date.now() < deadline) {
                     await sleep(50);
                 }
                 assert.match(page.url(), new RegExp("/" + name + "\\.fr\\.html$"));
                 await page.waitForSelector("footer a[data-language]", { timeout: TIMEOUT });
                 const look = await page.evaluate(() => ({
                     lang: document.documentElement.lang,
                     english: [...document.querySelectorAll("[lang]")].filter((e) => e.lang !== "fr")
                         .map((e) => e.getAttribute("href") + " " + e.textContent),
                 }));
                 assert.equal(look.lang, "fr");
                 assert.deepEqual(look.english, [name + ".html English"], "only the link to the English page is English");
                 const left = (await page.evaluate(ownWords)).filter((text) => englishWords.has(text));
                 assert.deepEqual(left, [], "words left in English");
                 const program = PROGRAMS.find((p) => p.name === name);
                 if (program) {
                     await runsExactly(page, program);
                     assert.match((await ended(page)).status, new RegExp("^" + name + " est terminé\\.$"));
                 }
                 await page.evaluate(AXE);
                 const violations = await page.evaluate(async () =>
                     (await window.axe.run()).violations.map((v) => v.id + " (" + v.nodes.length + "): " + v.help));
                 assert.deepEqual(violations, []);
                 await close(page);
             });
    }

    test("the French manifest is the same app's, in French", { timeout: TIMEOUT }, async () => {
        const read = (file) => JSON.parse(fs.readFileSync(path.join(WEB_DIR, file), "utf8"));
        const english = read("manifest.webmanifest");
        const french = read("manifest.fr.webmanifest");
        assert.deepEqual([french.id, french.lang, french.start_url], [english.id, "fr", "index.fr.html"]);
        assert.notEqual(french.description, english.description);
        assert.deepEqual(french.shortcuts.map((s) => s.url), english.shortcuts.map((s) => s.url.replace(".html", ".fr.html")));
    });

    // (Last: the choice stays with this browser.)
    test("the link to English is a choice the pages keep", { timeout: TIMEOUT }, async () => {
        const page = await open(browser, "index.fr");
        await imagesLoaded(page);
        await Promise.all([page.waitForNavigation(), page.click("a[hreflang=en]")]);
        await sleep(500);
        assert.match(page.url(), /\/index\.html$/, "stays on the English index");
        await imagesLoaded(page);
        await page.goto(origin + "/gallery_lyndon.html");
        await sleep(500);
        assert.match(page.url(), /\/gallery_lyndon\.html$/, "and on every English page");
        assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
        await close(page);
    });
}

// Where the browser will not give count_lyndon the memory of its table
// (Chromium here, with WebAssembly memory capped at 1 GiB, as a phone's
// browser may allow), its page says so in plain words and throws nothing.
function memoryCapIn(engine) {
    test("count_lyndon where the browser caps WebAssembly memory at 1 GiB", { timeout: TIMEOUT }, async () => {
        const options = ENGINES[engine];
        const browser = await puppeteer.launch({ ...options, headless: true,
                                                 args: [...options.args, "--js-flags=--wasm-max-mem-pages=16384"] });
        try {
            const page = await open(browser, "count_lyndon");
            const end = await ended(page);
            assert.equal(end.code, "memory");
            assert.match(end.status, /does not give count_lyndon the 1\.1 GB of memory its table needs/);
            assert.doesNotMatch(end.status, /RangeError|WebAssembly|instantiate/);
            await close(page);
        } finally {
            await browser.close();
        }
    });
}

for (const engine of (process.env.NECKLACES_ENGINES || "").split(" ").filter(Boolean)) {
    describe(engine, () => {
        pagesIn(engine);
        if (engine === "chromium") {
            memoryCapIn(engine);
        }
        describe("with a visitor's settings", () => settingsIn(engine));
        describe("in French", () => inFrench(engine));
    });
}
