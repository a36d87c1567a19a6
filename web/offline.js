// Every page served over http(s) hands the pages' files to their worker
// (service-worker.js), so that they open again with the network gone; once
// the page has loaded, so that the worker's first copy of them does not
// slow the page's own. A page opened from disk has no worker and needs none.
// The page's note at its foot says, without interrupting, what becomes of the
// copy: under way; kept, so that the app works offline; not kept, since the
// host did not give every file as it should, or gives no worker; or
// replaced by a newer build, which a reload shows.
"use strict";
if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    const note = document.getElementById("offline");
    const WORDS = {
        en: {
            copying: "necklaces is being kept for offline use on this device…",
            kept: "necklaces now works offline on this device.",
            works: "necklaces works offline on this device.",
            newer: "A newer version of necklaces is ready.",
            reload: "Reload",
            notKept: "necklaces could not be kept for offline use: this host did not give all of its files.",
            newerNotKept: "A newer version of necklaces could not be kept for offline use: this host did not give " +
                          "all of its files. The version kept before still works offline.",
            noWorker: "necklaces cannot be kept for offline use here: this host does not give its worker.",
        },
        fr: {
            copying: "Enregistrement de ces pages pour une utilisation hors ligne sur cet appareil…",
            kept: "Ces pages sont désormais disponibles hors ligne sur cet appareil.",
            works: "Ces pages sont disponibles hors ligne sur cet appareil.",
            newer: "Une nouvelle version de ces pages est prête.",
            reload: "Recharger",
            notKept: "Ces pages n’ont pas pu être enregistrées pour une utilisation hors ligne\u00a0: cet hôte n’a " +
                     "pas fourni tous leurs fichiers correctement.",
            newerNotKept: "La nouvelle version de ces pages n’a pas pu être enregistrée pour une utilisation hors " +
                          "ligne\u00a0: cet hôte n’a pas fourni tous ses fichiers correctement. La version " +
                          "enregistrée auparavant reste disponible hors ligne.",
            noWorker: "Ces pages ne peuvent pas être enregistrées ici pour une utilisation hors ligne\u00a0: cet " +
                      "hôte ne fournit pas le script qui les enregistre.",
        },
    };
    const words = document.documentElement.lang === "fr" ? WORDS.fr : WORDS.en;
    function tell(text, offerReload) {
        note.textContent = text;
        if (offerReload) {
            const reload = document.createElement("button");
            reload.type = "button";
            reload.textContent = words.reload;
            reload.addEventListener("click", () => location.reload());
            note.append(" ", reload);
        }
        note.hidden = false;
    }
    // Served by an earlier build's worker, the page is that build's; a worker
    // that takes over from it brings another.
    const servedByAWorker = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
        if (servedByAWorker) {
            tell(words.newer, true);
        }
    });
    function watch(worker) {
        if (!servedByAWorker) {
            tell(words.copying, false);
        }
        worker.addEventListener("statechange", () => {
            if (worker.state === "activated" && !servedByAWorker) {
                tell(words.kept, false);
            } else if (worker.state === "redundant" && !navigator.serviceWorker.controller) {
                tell(words.notKept, false);
            } else if (worker.state === "redundant") {
                tell(words.newerNotKept, false);
            }
        });
    }
    window.addEventListener("load", () => {
        navigator.serviceWorker.register("service-worker.js")
            .then((registration) => {
                // A worker that is still being installed is watched; one that
                // was installed before the page heard of it, or had failed
                // already, is said at once.
                const coming = registration.installing || registration.waiting;
                if (coming) {
                    watch(coming);
                } else if (registration.active) {
                    tell(words.works, false);
                } else {
                    tell(words.notKept, false);
                }
                registration.addEventListener("updatefound", () => watch(registration.installing));
            })
            .catch((e) => {
                tell(words.noWorker, false);
                console.warn("necklaces: the pages are not kept for offline use: " + e.message);
            });
    });
}
