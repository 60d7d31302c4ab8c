// Kick Chain's offline copy: the page's files are kept in a cache named after the build, so a
// second visit starts without the network, and a new build replaces the copy of the old one.
// The build writes the version and the list of files into this file (cmake/web/finish_page.py).
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "kickchain-" + VERSION;

self.addEventListener("install", (event) => {
  // Revalidated with the server (no-cache), not taken from the browser's cache unchecked.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: "no-cache"}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("kickchain-") && n !== CACHE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The page's address may carry options (?scene=...&seed=...): the page is the same file.
  const lookup = request.mode === "navigate" ? "index.html" : request;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(lookup, {ignoreSearch: request.mode === "navigate"}))
      .then((kept) => kept || fetch(request)));
});
