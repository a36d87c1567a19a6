// Every page served over http(s) hands the pages' files to their worker
// (service-worker.js), so that they open again with the network gone; once
// the page has loaded, so that the worker's first copy of them does not
// slow the page's own. A page opened from disk has no worker and needs none.
"use strict";
if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener("load", () => {
        navigator.serviceWorker.register("service-worker.js")
            .catch((e) => console.warn("necklaces: the pages are not kept for offline use: " + e.message));
    });
}
