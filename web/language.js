// The pages in the visitor's language. An address in French (NAME.fr.html)
// is French whatever is asked. The default address (NAME.html, and the
// folder itself for the index) sends to the French page a browser whose
// first language is French, or a visitor who chose French by the link to a
// page's other language, a choice this browser keeps; the choice of English
// keeps a French browser on the default addresses. Nothing sends a French
// page on, so that no value kept, by this build or another, can send the
// visitor back and forth. In each page's head itself (the policy names it
// by its hash), so that it runs before the page is drawn and the page the
// visitor does not want is never shown.
"use strict";
(function () {
    const KEPT = "necklaces language";
    // "en", "fr", or null for none: a value kept by another build or an
    // extension ("FR", "fr-FR", " fr") is read for its language, and one in
    // no language of the pages' is none.
    const language = (value) => {
        const code = /^\s*(en|fr)(?:[-_]|\s*$)/i.exec(value || "");
        return code ? code[1].toLowerCase() : null;
    };
    // The head's links to the page in each language, written relative (the
    // build cannot know where the pages will be served), made whole here, as
    // search engines want them.
    for (const link of document.querySelectorAll("link[rel=alternate][hreflang]")) {
        link.setAttribute("href", link.href);
    }
    let chosen = null;
    try {
        chosen = language(localStorage.getItem(KEPT));
    } catch (e) {
        // No storage (refused, or a page from disk where the browser keeps
        // none): the browser's own language decides.
    }
    const first = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    if (document.documentElement.lang === "en" && (chosen || language(first)) === "fr") {
        const page = location.pathname.endsWith("/") ? location.pathname + "index.html" : location.pathname;
        location.replace(page.replace(/\.html$/, ".fr.html") + location.search + location.hash);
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
