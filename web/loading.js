// A program page's first script. Until the page's own script (necklaces.js)
// runs, the status says that the page is loading, however slow the host; only
// when that script has failed to load (missing, or refused as not a script)
// does it say so. Every script marked defer has run, or failed, by the time
// the document has loaded, and necklaces.js takes the status's "unstarted"
// mark away as it starts.
"use strict";
document.addEventListener("DOMContentLoaded", () => {
    const status = document.getElementById("status");
    if (status?.classList.contains("unstarted")) {
        const program = document.body.dataset.program;
        status.textContent = document.documentElement.lang === "fr"
            ? program + " ne peut pas s’exécuter ici\u00a0: le script de cette page, necklaces.js, ne s’est pas " +
              "chargé."
            : program + " cannot run here: this page's script, necklaces.js, did not load.";
        status.className = "error";
    }
});
