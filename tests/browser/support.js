// What the browser tests share: how each engine starts, and the pages of a
// folder served on loopback.
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const ENGINES = {
    chromium: {
        browser: "chrome",
        executablePath: process.env.CHROMIUM,
        // puppeteer-core itself passes --no-first-run and turns off background
        // networking and sync. Chromium's own sandbox does not start as root.
        args: ["--disable-gpu", "--disable-quic", "--disable-component-update",
               ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
        // A hidden tab is slowed down as in a user's browser.
        ignoreDefaultArgs: ["--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                            "--disable-backgrounding-occluded-windows"],
    },
    firefox: { browser: "firefox", executablePath: process.env.FIREFOX, args: [] },
};

// The pages of a folder on a port of loopback of their own (an origin, and
// so a worker and a cache, of their own). headers(file name) may give other
// headers for a file (another type, say), or null for none there; cut(file
// name) true gives only the first half of its bytes; delay holds every
// answer back that many milliseconds, as a slow host does; stop() takes the
// server away, its open connections too, as when the network goes.
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png",
                ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json" };
async function serve(folder, headers = () => undefined, { delay = 0, cut = () => false } = {}) {
    const server = http.createServer((request, response) => setTimeout(() => {
        const url = new URL(request.url, "http://localhost");
        const file = path.resolve(folder, "." + url.pathname);
        const given = headers(path.basename(file));
        if (!file.startsWith(path.resolve(folder) + path.sep) || !fs.existsSync(file) || given === null) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, given || { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
        if (cut(path.basename(file))) {
            const bytes = fs.readFileSync(file);
            response.end(bytes.subarray(0, bytes.length >> 1));
            return;
        }
        fs.createReadStream(file).pipe(response);
    }, delay));
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return {
        origin: "http://127.0.0.1:" + server.address().port,
        stop: () => { server.close(); server.closeAllConnections(); },
    };
}
module.exports = { ENGINES, serve };
