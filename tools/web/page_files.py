"""The files of the browser build's page, with their content types: what the build writes at the top of
build-web/, what the service worker keeps for offline play and what tools/web/serve.py serves."""

PAGE = {
    "fairyday.html": "text/html; charset=utf-8",
    "fairyday.js": "text/javascript",
    "fairyday.wasm": "application/wasm",
    "fairyday-home.data": "application/octet-stream",
    "fairyday-front.data": "application/octet-stream",
    "fairyday-music.data": "application/octet-stream",
    "fairyday-rest.data": "application/octet-stream",
    "fairyday.webmanifest": "application/manifest+json",
    "sw.js": "text/javascript",
    "icon-192.png": "image/png",
    "icon-512.png": "image/png",
    "icon-maskable-512.png": "image/png",
    "apple-touch-icon.png": "image/png",
    "favicon.png": "image/png",
}

# Sent compressed: each has a Brotli (.br) and a gzip (.gz) copy beside it. The pictures are compressed
# already.
COMPRESSED = ["fairyday.html", "fairyday.js", "fairyday.wasm", "fairyday-home.data", "fairyday-front.data",
              "fairyday-music.data", "fairyday-rest.data", "fairyday.webmanifest", "sw.js"]

# Never kept by the service worker under a version: the worker itself.
UNVERSIONED = ["sw.js"]
