#!/usr/bin/env python3
"""Writes the page's service worker (sw.js) into the site, for the build the site holds.

    make_worker.py TEMPLATE SITE_FOLDER

The worker caches every file of the site but itself (the page, the game's script, code and data,
the manifest and the icons). Its version is a digest of those files' names and bytes, so each
build that changes any of them gets a new worker and a new cache, and an unchanged build keeps
the one it has.
"""
import hashlib
import json
import os
import sys


def site_files(site):
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != "sw.js":
                files.append(path)
    return sorted(files)


def main():
    template, site = sys.argv[1], sys.argv[2]
    files = site_files(site)
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template) as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
