// The time from navigation to each gallery's final wait (when its picture is
// whole and it waits for a key), for two builds of the pages side by side in
// one run, in the system's Chromium and Firefox ESR: the builds take turns,
// five rounds, each visit a first one (a browser context of its own, so no
// worker or cache of an earlier visit serves it). Prints the median of each,
// in milliseconds, and the second build's over the first's.
//
//   node bench/pages_bench.js CLIENT BEFORE AFTER
//
// CLIENT is the browser tests' client (build/ci/browser-test), BEFORE and
// AFTER two folders of pages (make web's build/web/, copied aside); CHROMIUM
// and FIREFOX name the browsers where they are not chromium and firefox-esr.
// The galleries are the build's (programs.txt, in the folder above CLIENT,
// or where PROGRAMS names it).
"use strict";
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const [client, ...folders] = process.argv.slice(2);
if (!client || folders.length !== 2) {
    console.error("usage: node bench/pages_bench.js CLIENT BEFORE AFTER");
    process.exit(2);
}
const puppeteer = require(path.join(path.resolve(client), "node_modules", "puppeteer-core"));
const { ENGINES, serve } = require("../tests/browser/support.js");
const GALLERIES = require("node:fs")
    .readFileSync(process.env.PROGRAMS || path.join(path.resolve(client), "..", "programs.txt"), "utf8")
    .split("\n")
    .filter((line) => line.startsWith("gallery "))
    .map((line) => line.split(" ")[1]);
const ROUNDS = 5;
const which = (command) => execFileSync("sh", ["-c", "command -v " + command], { encoding: "utf8" }).trim();

// When the page first says that its program waits, after the navigation's
// start (performance.now() counts from it).
function markTheWait() {
    new MutationObserver((changes, observer) => {
        if (document.body?.dataset.waiting) {
            window.waitedAt = performance.now();
            observer.disconnect();
        }
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-waiting"] });
}

async function timeToWait(browser, origin, program) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(markTheWait);
    await page.goto(origin + "/" + program + ".html");
    await page.waitForSelector("body[data-waiting]", { timeout: 60000 });
    const at = await page.evaluate(() => window.waitedAt);
    await context.close();
    return at;
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
    const sites = [];
    for (const folder of folders) {
        sites.push(await serve(path.resolve(folder)));
    }
    ENGINES.chromium.executablePath = which(process.env.CHROMIUM || "chromium");
    ENGINES.firefox.executablePath = which(process.env.FIREFOX || "firefox-esr");
    console.log("engine   gallery             " + folders.map((f) => path.basename(f).padStart(10)).join(" ") +
                "  ratio");
    for (const engine of ["chromium", "firefox"]) {
        const browser = await puppeteer.launch({ ...ENGINES[engine], headless: true });
        const times = GALLERIES.map(() => sites.map(() => []));
        for (let round = 0; round < ROUNDS; ++round) {
            for (const [g, program] of GALLERIES.entries()) {
                for (const [s, site] of sites.entries()) {
                    times[g][s].push(await timeToWait(browser, site.origin, program));
                }
            }
        }
        await browser.close();
        for (const [g, program] of GALLERIES.entries()) {
            const medians = times[g].map(median);
            console.log(engine.padEnd(8) + " " + program.padEnd(18) + " " +
                        medians.map((m) => m.toFixed(0).padStart(10)).join(" ") +
                        "  " + (medians[1] / medians[0]).toFixed(2));
        }
    }
    for (const site of sites) {
        site.stop();
    }
})().catch((e) => {
    console.error("pages_bench: " + e.message);
    process.exit(1);
});
