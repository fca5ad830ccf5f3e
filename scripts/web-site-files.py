#!/usr/bin/env python3
"""Writes SITE/site-files.js for the service worker (web/sw.js): every file of
the built site, and a version that is a digest of all of their bytes, so that
each new build is installed as a new cache and an unchanged one is not.

usage: web-site-files.py SITE_DIR
"""
import hashlib
import json
import os
import sys

OWN = 'site-files.js'
# The worker itself is not cached: the browser keeps it and checks it for updates.
SKIP = {OWN, 'sw.js'}


def site_files(site):
    names = []
    for folder, dirs, files in os.walk(site):
        dirs.sort()
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, '/')
            if rel not in SKIP and not name.startswith('.'):
                names.append(rel)
    return names


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit(__doc__.strip())
    site = sys.argv[1]
    names = site_files(site)
    digest = hashlib.sha256()
    for rel in names:
        digest.update(rel.encode() + b'\0')
        with open(os.path.join(site, rel), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = digest.hexdigest()[:16]
    with open(os.path.join(site, OWN), 'w', encoding='utf-8') as f:
        f.write('// Written by scripts/web-site-files.py when the site was built.\n')
        f.write('self.SITE_VERSION = %s;\n' % json.dumps(version))
        f.write('self.SITE_FILES = %s;\n' % json.dumps(names, indent=0))
    print('web-site-files: %d files, version %s' % (len(names), version))


if __name__ == '__main__':
    main()
