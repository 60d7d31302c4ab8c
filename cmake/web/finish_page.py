#!/usr/bin/env python3
"""Finishes the browser page's folder after the game and its assets are built:

  kickchain-files.json  the build's version and the sizes of the files the page downloads
                        (its progress bar counts them)
  kickchain-sw.js       the offline copy's service worker, from its template, with the version
                        and the list of files it keeps
  NAME.gz, NAME.br      compressed copies of every file that compresses (Debian's gzip and
                        brotli), which a web server sends to browsers that take them

    finish_page.py --dir build/web --sw-template src/platform/web/page/kickchain-sw.js

Copies that are newer than their file are kept: an unchanged file is not compressed again.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import subprocess
import sys

# What the page needs to start, for the offline copy; the service worker itself is not in it.
PAGE_FILES = ["index.html", "kickchain-page.js", "kickchain-files.json", "kickchain.js",
              "kickchain.wasm", "kickchain.data.js", "kickchain.data", "kickchain-music.data.js",
              "kickchain-music.data", "kickchain.webmanifest",
              "icons/favicon-32.png", "icons/icon-180.png", "icons/icon-192.png",
              "icons/icon-512.png", "icons/maskable-512.png"]
# The files whose download the loading bar shows, and the music fetched after the first frame.
COUNTED = ["kickchain.wasm", "kickchain.data", "kickchain-music.data"]
# Pictures are compressed already.
COMPRESSED_KINDS = (".html", ".js", ".json", ".wasm", ".data", ".webmanifest")


def fresh(copy, source):
    return os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(source)


def compress(path):
    done = []
    gz = path + ".gz"
    if not fresh(gz, path):
        with open(gz + ".tmp", "wb") as out:
            subprocess.run(["gzip", "-9", "-n", "-c", path], stdout=out, check=True)
        os.replace(gz + ".tmp", gz)
        done.append(gz)
    br = path + ".br"
    if not fresh(br, path):
        subprocess.run(["brotli", "-q", "11", "-f", "-o", br + ".tmp", path], check=True)
        os.replace(br + ".tmp", br)
        done.append(br)
    return done


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                os.utime(path)  # newer than what it was made from, for the build tool
                return
    except OSError:
        pass
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--sw-template", required=True)
    args = parser.parse_args()
    folder = args.dir

    version = hashlib.sha256()
    for name in PAGE_FILES:
        if name == "kickchain-files.json":
            continue
        with open(os.path.join(folder, name), "rb") as f:
            version.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    version = version.hexdigest()[:16]
    sizes = {name: os.path.getsize(os.path.join(folder, name)) for name in COUNTED}
    write_if_changed(os.path.join(folder, "kickchain-files.json"),
                     json.dumps({"version": version, "sizes": sizes}, indent=1) + "\n")
    with open(args.sw_template, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(PAGE_FILES))
    write_if_changed(os.path.join(folder, "kickchain-sw.js"), worker)

    targets = [os.path.join(folder, n) for n in PAGE_FILES + ["kickchain-sw.js"]
               if n.endswith(COMPRESSED_KINDS)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for done in pool.map(compress, targets):
            for path in done:
                print("compressed", os.path.relpath(path, folder))
    return 0


if __name__ == "__main__":
    sys.exit(main())
