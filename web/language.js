// The pages in the visitor's language: a browser whose first language is
// French is sent to the French pages (NAME.fr.html), every other to the
// English ones (NAME.html, and the folder itself for the index), unless the
// visitor has chosen by the link to a page's other language, a choice this
// browser keeps. In each page's head itself (the policy names it by its
// hash), so that it runs before the page is drawn and the page the visitor
// does not want is never shown.
"use strict";
(function () {
    const KEPT = "necklaces language";
    let chosen = null;
    try {
        chosen = localStorage.getItem(KEPT);
    } catch (e) {
        // No storage (refused, or a page from disk where the browser keeps
        // none): the browser's own language decides.
    }
    const first = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    const wanted = chosen || (/^fr(-|$)/i.test(first) ? "fr" : "en");
    if (wanted !== document.documentElement.lang) {
        const page = location.pathname.endsWith("/") ? location.pathname + "index.html" : location.pathname;
        location.replace(wanted === "fr" ? page.replace(/\.html$/, ".fr.html") : page.replace(/\.fr\.html$/, ".html"));
        return;
    }
    document.addEventListener("click", (event) => {
        const link = event.target instanceof Element && event.target.closest("a[data-language]");
        if (link) {
            try {
                localStorage.setItem(KEPT, link.hreflang);
            } catch (e) {
                // Not kept: the browser's language decides next time.
            }
        }
    });
})();
