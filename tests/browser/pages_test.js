// The pages of the browser build (`make web`) in the system's Chromium,
// driven by playwright-core as a visitor would use them: each gallery's
// canvas against its golden picture pixel for pixel, flip by flip, and ended
// by a key press; each console page's text against the golden output byte for
// byte, at every wait for Enter and at the end; every page opened from disk
// and on a phone-sized touch screen, by keyboard alone, with no error thrown
// and no violation of axe-core's rules. Run by CTest (tests/browser/run.sh),
// with NECKLACES_WEB_DIR, NECKLACES_GOLDEN_DIR, NECKLACES_PROGRAMS (the
// build's programs.txt) and NECKLACES_BROWSER_CLIENT (where playwright-core
// and axe-core are installed) set; CHROMIUM names the browser when it is not
// `chromium` on the PATH.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const WEB_DIR = process.env.NECKLACES_WEB_DIR;
const GOLDEN_DIR = process.env.NECKLACES_GOLDEN_DIR;
const { chromium } = require(path.join(process.env.NECKLACES_BROWSER_CLIENT, "node_modules", "playwright-core"));

// The programs, as the build lists them: a line each, "kind name waits".
const PROGRAMS = fs.readFileSync(process.env.NECKLACES_PROGRAMS, "latin1").trim().split("\n")
    .map((line) => { const [kind, name, waits] = line.split(" "); return { kind, name, waits: Number(waits) }; });
const GALLERIES = PROGRAMS.filter((p) => p.kind === "gallery").map((p) => p.name);
const TIMEOUT = 60000; // per test, in milliseconds

// The pages and, under /golden/, the golden pictures, on a port of loopback.
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png",
                ".svg": "image/svg+xml" };
function serve(request, response) {
    const url = new URL(request.url, "http://localhost");
    const golden = url.pathname.startsWith("/golden/");
    const root = golden ? GOLDEN_DIR : WEB_DIR;
    const file = path.resolve(root, "." + (golden ? url.pathname.slice("/golden".length) : url.pathname));
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file)) {
        response.writeHead(404).end();
        return;
    }
    // Any page may read the golden pictures, one opened from disk too.
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                              "Access-Control-Allow-Origin": "*" });
    fs.createReadStream(file).pipe(response);
}

function findChromium() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const folder of (process.env.PATH || "").split(":")) {
        const candidate = path.join(folder, "chromium");
        if (fs.existsSync(candidate)) {
            return candidate;
        }
    }
    throw new Error("no chromium on the PATH; set CHROMIUM");
}

let server;
let browser;
let origin;
before(async () => {
    server = http.createServer(serve);
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    origin = "http://127.0.0.1:" + server.address().port;
    browser = await chromium.launch({
        executablePath: findChromium(),
        args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"],
    });
});
after(async () => {
    await browser?.close();
    server?.close();
});

const pageErrors = new WeakMap();

// A program's page, served or (fromDisk) as a file; every error it throws
// is kept, and close() checks that there was none.
async function open(program, prepare, { fromDisk = false, device = { viewport: { width: 1000, height: 900 } },
                                        waitUntil = "load" } = {}) {
    const page = await browser.newPage(device);
    if (prepare) {
        await page.addInitScript(prepare);
    }
    const errors = [];
    pageErrors.set(page, errors);
    page.on("pageerror", (e) => errors.push(e.message));
    const address = fromDisk ? "file://" + path.join(WEB_DIR, program + ".html") : origin + "/" + program + ".html";
    await page.goto(address, { waitUntil });
    return page;
}

async function close(page) {
    assert.deepEqual(pageErrors.get(page), [], "no error in the page");
    await page.close();
}

async function ended(page) {
    await page.waitForSelector("body[data-ended]", { timeout: TIMEOUT });
    return page.evaluate(() => ({ code: document.body.dataset.ended,
                                  status: document.getElementById("status").textContent }));
}

// The canvas against the golden picture: how many pixels differ, and the first.
async function differenceFromGolden(page, program) {
    return page.evaluate(async (goldenUrl) => {
        const image = new Image();
        image.crossOrigin = "anonymous";
        image.src = goldenUrl;
        await image.decode();
        const scratch = document.createElement("canvas");
        scratch.width = image.width;
        scratch.height = image.height;
        const context = scratch.getContext("2d");
        context.drawImage(image, 0, 0);
        const want = context.getImageData(0, 0, image.width, image.height).data;
        const canvas = document.getElementById("canvas");
        const got = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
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
    }, origin + "/golden/" + program + ".png");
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
        await page.waitForTimeout(100);
    } while (Date.now() < deadline);
    return difference;
}

for (const program of GALLERIES) {
    test(program + " shows its golden picture 1:1 and a key press ends its wait", { timeout: TIMEOUT }, async () => {
        const page = await open(program);
        assert.equal(await waitForGolden(page, program), "");
        const box = await page.evaluate(() => {
            const canvas = document.getElementById("canvas");
            return [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight,
                    getComputedStyle(canvas).imageRendering];
        });
        assert.deepEqual(box, [800, 600, 800, 600, "pixelated"], "drawn one to one, without smoothing");
        await page.waitForTimeout(300);
        assert.equal(await page.evaluate(() => document.body.dataset.ended), undefined, "waits for a key");
        await page.keyboard.press("Space");
        const end = await ended(page);
        assert.equal(end.code, "0");
        assert.match(end.status, new RegExp(program + " has ended"));
        assert.equal(await differenceFromGolden(page, program), "", "the picture stays");
        await close(page);
    });
}

test("gallery_necklaces shows one more necklace at each flip", { timeout: TIMEOUT }, async () => {
    // Every picture the page is handed (SDL puts the surface's pixels into the
    // canvas at each flip) is read for the glyph cells that hold a ring: a
    // black pixel at the ring's top, where no bead lies, white just above it.
    const page = await open("gallery_necklaces", () => {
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
    const shown = await page.evaluate(() => window.shownGlyphs.filter((glyphs) => glyphs > 0));
    assert.deepEqual(shown, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14], "one more at each flip, then the final flip");
    await page.keyboard.press("Enter");
    assert.equal((await ended(page)).code, "0");
    await close(page);
});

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

test("count_necklaces shows all its output while it waits for Enter, then ends", { timeout: TIMEOUT }, async () => {
    const page = await open("count_necklaces");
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
    const page = await open("list_lyndon");
    const steps = stepsOfListLyndon();
    assert.equal(steps.length, 15);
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
        const page = await open(program);
        const end = await ended(page);
        assert.equal(end.code, "0");
        assert.match(end.status, new RegExp(program + " has ended"));
        assert.equal(await shownText(page), golden(program));
        await close(page);
    });
}

test("a browser without WebAssembly is told so", { timeout: TIMEOUT }, async () => {
    const page = await open("gallery_lyndon", () => { delete window.WebAssembly; });
    const status = await page.evaluate(() => document.getElementById("status").textContent);
    assert.match(status, /cannot run WebAssembly/);
    await close(page);
});

// Each page as a user meets it beyond the plain run: opened from disk, on a
// phone's screen with a touch, and by keyboard alone once the program ends.
for (const { kind, name, waits } of PROGRAMS) {
    for (const row of [{ what: "opened from disk", fromDisk: true },
                       { what: "on a 390 px touch screen", device: { viewport: { width: 390, height: 844 },
                                                                     isMobile: true, hasTouch: true } }]) {
        test(name + " " + row.what, { timeout: 2 * TIMEOUT }, async () => {
            const page = await open(name, null, row);
            if (kind === "gallery") {
                assert.equal(await waitForGolden(page, name), "");
                if (row.device) {
                    await page.tap("#key");
                } else {
                    await page.keyboard.press("Escape");
                }
            } else {
                for (let k = 0; k < waits; ++k) {
                    await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
                    if (row.device) {
                        const box = await page.locator("#enter").boundingBox();
                        assert.ok(box.width >= 44 && box.height >= 44, "the button is large enough to touch");
                        await page.tap("#enter");
                    } else {
                        await page.keyboard.press("Enter");
                    }
                }
            }
            assert.equal((await ended(page)).code, "0");
            if (kind === "console") {
                assert.equal(await shownText(page), golden(name));
            }
            if (row.device) {
                const widths = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
                assert.ok(widths[0] <= widths[1], "the page fits the screen: " + widths);
            }
            await close(page);
        });
    }
}

test("after a gallery ends, Tab reaches the page's link and Enter follows it", { timeout: TIMEOUT }, async () => {
    const page = await open("gallery_balanced");
    assert.equal(await waitForGolden(page, "gallery_balanced"), "");
    await page.keyboard.press("Enter");
    await ended(page);
    // Tab moves the focus through the page's controls (where it starts is
    // the browser's choice), and reaches the link within a few presses.
    let focused = null;
    for (let k = 0; k < 6 && focused !== "index.html"; ++k) {
        await page.keyboard.press("Tab");
        focused = await page.evaluate(() => document.activeElement.getAttribute("href"));
    }
    assert.equal(focused, "index.html");
    await Promise.all([page.waitForURL(/index\.html$/), page.keyboard.press("Enter")]);
    await close(page);
});

test("at a console wait, Enter on a focused link follows the link", { timeout: TIMEOUT }, async () => {
    const page = await open("count_necklaces");
    await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
    await page.focus("nav a");
    await Promise.all([page.waitForURL(/index\.html$/), page.keyboard.press("Enter")]);
    await close(page);
});

test("Enter typed while the page loads counts, and the newest output is in view", { timeout: TIMEOUT }, async () => {
    const page = await open("list_lyndon", null, { waitUntil: "domcontentloaded" });
    for (let k = 0; k < 3; ++k) {
        await page.keyboard.press("Enter");
    }
    await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
    assert.equal(await shownText(page), stepsOfListLyndon()[3], "three Enters carry it to its fourth wait");
    for (let k = 0; k < 8; ++k) {
        await page.keyboard.press("Enter");
    }
    await page.waitForFunction(() => document.getElementById("output").textContent.includes("LONGUEUR 12"));
    await page.waitForSelector("body[data-waiting]", { timeout: TIMEOUT });
    const view = await page.evaluate(() => {
        const output = document.getElementById("output");
        return [output.scrollTop + output.clientHeight, output.scrollHeight];
    });
    assert.ok(view[0] >= view[1] - 1, "the box shows its last line: " + view);
    await close(page);
});

// axe-core's rules, on every page and the index, at the program's first wait
// or end, whichever comes first.
for (const name of [...PROGRAMS.map((p) => p.name), "index"]) {
    test("axe-core finds no violation on " + name + ".html", { timeout: TIMEOUT }, async () => {
        const page = await open(name);
        if (name !== "index") {
            await page.waitForSelector("body[data-waiting], body[data-ended]", { timeout: TIMEOUT });
        }
        await page.addScriptTag({ path: path.join(process.env.NECKLACES_BROWSER_CLIENT, "node_modules", "axe-core",
                                                  "axe.min.js") });
        const violations = await page.evaluate(async () =>
            (await window.axe.run()).violations.map((v) => v.id + " (" + v.nodes.length + "): " + v.help));
        assert.deepEqual(violations, []);
        await close(page);
    });
}
