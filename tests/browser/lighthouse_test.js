// Lighthouse's audits of the browser build's index, a gallery and a console
// page, served on loopback, in the system's Chromium (launched by
// puppeteer-core, audited by Lighthouse through its debugging port): no
// audit may fail that the pages decide. Lighthouse calls an audit failed
// where its report shows it so: a score under 0.9. Its timings of this
// machine are left to the benchmarks (bench/pages_bench.js): how fast a
// shared machine of two processors runs a gallery is not the pages' to
// decide. Run by CTest (tests/browser/run.sh lighthouse), with
// NECKLACES_WEB_DIR, NECKLACES_BROWSER_CLIENT (puppeteer-core),
// NECKLACES_LIGHTHOUSE_CLIENT (where Lighthouse is installed) and CHROMIUM
// set.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { ENGINES, serve } = require("./support.js");

const puppeteer = require(path.join(process.env.NECKLACES_BROWSER_CLIENT, "node_modules", "puppeteer-core"));
const LIGHTHOUSE = path.join(process.env.NECKLACES_LIGHTHOUSE_CLIENT, "node_modules", "lighthouse", "core", "index.js");

// What the host's server decides, not the pages: compression and how long a
// browser may keep a file. And robots-txt, which no host can pass: Lighthouse
// fetches robots.txt from inside the page, and the page's policy lets it
// fetch nothing (connect-src data:), which stays as it is for an audit.
const NOT_THE_PAGES = new Set(["uses-text-compression", "uses-long-cache-ttl", "cache-insight", "robots-txt",
                               "document-latency-insight"]);
// The timings: Lighthouse's metrics in milliseconds, and the script and
// main-thread time it measures. (The layout shift is no timing, and counts.)
const TIMINGS = new Set(["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index",
                         "interactive", "bootup-time", "mainthread-work-breakdown"]);
// And what the toolchain decides: Emscripten's runtime in each program's .js
// holds more than the program calls. The page's own scripts count.
function decidedByTheToolchain(audit) {
    return audit.id === "unused-javascript" &&
           audit.details.items.every((item) => !/\/(loading|necklaces|offline)\.js$/.test(item.url));
}

function failing(report) {
    const failed = [];
    for (const category of Object.values(report.categories)) {
        for (const reference of category.auditRefs) {
            const audit = report.audits[reference.id];
            const scored = ["binary", "numeric", "metricSavings"].includes(audit.scoreDisplayMode);
            if (reference.group === "hidden" || !scored || audit.score >= 0.9 || NOT_THE_PAGES.has(audit.id) ||
                TIMINGS.has(audit.id) || decidedByTheToolchain(audit)) {
                continue;
            }
            const items = (audit.details?.items || []).map((item) => item.url || item.reason || item.value || "");
            failed.push(audit.id + " (" + audit.score + "): " + audit.title + " " + JSON.stringify(items.slice(0, 3)));
        }
    }
    return failed;
}

let site;
let browser;
let lighthouse;
before(async () => {
    site = await serve(process.env.NECKLACES_WEB_DIR);
    browser = await puppeteer.launch({ ...ENGINES.chromium, headless: true,
                                       args: [...ENGINES.chromium.args, "--remote-debugging-port=0"] });
    lighthouse = (await import(pathToFileURL(LIGHTHOUSE))).default;
});
after(async () => {
    await browser?.close();
    site?.stop();
});

for (const page of ["index", "gallery_lyndon", "count_necklaces"]) {
    test("Lighthouse finds no failing audit of " + page + ".html", { timeout: 120000 }, async () => {
        const port = Number(new URL(browser.wsEndpoint()).port);
        const { lhr } = await lighthouse(site.origin + "/" + page + ".html",
                                         { port, logLevel: "error", output: "json",
                                           onlyCategories: ["performance", "accessibility", "best-practices", "seo"] });
        assert.equal(lhr.runtimeError, undefined, "Lighthouse ran");
        assert.deepEqual(failing(lhr), []);
    });
}
