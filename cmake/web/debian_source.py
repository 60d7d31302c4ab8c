#!/usr/bin/env python3
"""Fetches and unpacks one Debian source package for the web build.

The package comes from the Debian mirror the machine's apt already uses: the deb entries of the
system's apt sources become deb-src entries in an apt state of the build's own (its own sources,
lists and cache), so the system's apt configuration is never touched. apt checks the mirror's
signed index against the keyrings the system entries name, and each downloaded file against the
hashes in that index; dpkg-source checks them again against the .dsc and applies Debian's patches.

    debian_source.py --state DIR --dest DIR PACKAGE VERSION

VERSION is the pinned Debian version. When the mirror no longer offers it but offers the same
upstream release with a later Debian revision (a security update), that one is used with a
notice. The unpacked tree is DEST/PACKAGE-VERSION; its path is the last line printed. A tree
already unpacked for the same version is reused without any network access.
"""

import argparse
import glob
import os
import pwd
import re
import shutil
import subprocess
import sys
import time

LISTS_MAX_AGE_SECONDS = 24 * 3600


def fail(message):
    print(f"debian_source: {message}", file=sys.stderr)
    sys.exit(1)


def codename():
    try:
        with open("/etc/os-release", encoding="utf-8") as f:
            for line in f:
                if line.startswith("VERSION_CODENAME="):
                    return line.split("=", 1)[1].strip().strip('"')
    except OSError:
        pass
    fail("no VERSION_CODENAME in /etc/os-release: not a Debian system")
    return ""


def apt_paths():
    """The system's source list file and parts folder, as apt itself resolves them."""
    out = subprocess.run(
        ["apt-config", "shell", "SL", "Dir::Etc::sourcelist/f", "SP", "Dir::Etc::sourceparts/d"],
        check=True, capture_output=True, text=True).stdout
    found = dict(re.findall(r"^(SL|SP)='([^']*)'", out, re.M))
    return found.get("SL", "/etc/apt/sources.list"), found.get("SP", "/etc/apt/sources.list.d/")


def suite_matches(suite, release):
    return suite == release or suite.startswith(release + "-")


def deb822_entries(text, release):
    """deb-src stanzas for the enabled deb stanzas of a .sources file on this release."""
    entries = []
    for stanza in re.split(r"\n\s*\n", text):
        fields = {}
        name = None
        for line in stanza.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line
                continue
            if ":" in line:
                name, value = line.split(":", 1)
                name = name.strip()
                fields[name] = value.strip()
        if "deb" not in fields.get("Types", "").split():
            continue
        if fields.get("Enabled", "yes").lower() == "no":
            continue
        suites = [s for s in fields.get("Suites", "").split() if suite_matches(s, release)]
        if not suites or "URIs" not in fields:
            continue
        out = ["Types: deb-src", f"URIs: {fields['URIs']}", f"Suites: {' '.join(suites)}"]
        for key in ("Components", "Signed-By", "Architectures", "Trusted"):
            if key in fields:
                out.append(f"{key}: {fields[key]}")
        entries.append("\n".join(out))
    return entries


def one_line_entries(text, release):
    """deb-src lines for the deb lines of a one-line-style list on this release."""
    entries = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        m = re.match(r"^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)(.*)$", line)
        if not m or not suite_matches(m.group(3), release):
            continue
        entries.append(f"deb-src {m.group(1) or ''}{m.group(2)} {m.group(3)}{m.group(4)}")
    return entries


def write_sources(state):
    release = codename()
    source_list, source_parts = apt_paths()
    stanzas, lines = [], []
    for path in [source_list] + sorted(glob.glob(os.path.join(source_parts, "*"))):
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError:
            continue
        if path.endswith(".sources"):
            stanzas += deb822_entries(text, release)
        elif path == source_list or path.endswith(".list"):
            lines += one_line_entries(text, release)
    if not stanzas and not lines:
        fail(f"the machine's apt sources have no Debian entry for {release}")
    parts = os.path.join(state, "sources.list.d")
    os.makedirs(parts, exist_ok=True)
    for old in glob.glob(os.path.join(parts, "*")):
        os.remove(old)
    if stanzas:
        with open(os.path.join(parts, "kickchain-src.sources"), "w", encoding="utf-8") as f:
            f.write("\n\n".join(stanzas) + "\n")
    if lines:
        with open(os.path.join(parts, "kickchain-src.list"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


def apt_options(state):
    empty = os.path.join(state, "sources.list")
    open(empty, "a", encoding="utf-8").close()
    user = pwd.getpwuid(os.geteuid()).pw_name
    return [
        "-o", f"Dir::Etc::SourceList={empty}",
        "-o", f"Dir::Etc::SourceParts={os.path.join(state, 'sources.list.d')}",
        "-o", f"Dir::State::Lists={os.path.join(state, 'lists')}",
        "-o", f"Dir::Cache={os.path.join(state, 'cache')}",
        # The downloads go into the build's own folders, which apt's own user cannot write.
        "-o", f"APT::Sandbox::User={user}",
    ]


def update(state):
    write_sources(state)
    for d in ("lists/partial", "cache/archives/partial"):
        os.makedirs(os.path.join(state, d), exist_ok=True)
    print("debian_source: reading the mirror's source index", flush=True)
    done = subprocess.run(["apt-get", "-q", *apt_options(state), "update"],
                          capture_output=True, text=True)
    if done.returncode != 0 or "W: " in done.stdout + done.stderr:
        fail("apt-get update of the source index failed:\n" + done.stdout + done.stderr)
    with open(os.path.join(state, "updated"), "w", encoding="utf-8") as f:
        f.write(str(time.time()))


def lists_fresh(state):
    try:
        return time.time() - os.path.getmtime(os.path.join(state, "updated")) < LISTS_MAX_AGE_SECONDS
    except OSError:
        return False


def offered_versions(state, package):
    out = subprocess.run(["apt-cache", *apt_options(state), "showsrc", "--only-source", package],
                         capture_output=True, text=True).stdout
    versions = []
    stanza_package = None
    for line in out.splitlines():
        if line.startswith("Package: "):
            stanza_package = line.split(":", 1)[1].strip()
        elif line.startswith("Version: ") and stanza_package == package:
            versions.append(line.split(":", 1)[1].strip())
    return versions


def upstream(version):
    version = version.split(":", 1)[-1]
    return version.rsplit("-", 1)[0] if "-" in version else version


def newest(versions):
    best = versions[0]
    for v in versions[1:]:
        if subprocess.run(["dpkg", "--compare-versions", v, "gt", best]).returncode == 0:
            best = v
    return best


def choose_version(state, package, pinned):
    offered = offered_versions(state, package)
    if pinned in offered:
        return pinned
    same_release = [v for v in offered if upstream(v) == upstream(pinned)]
    if same_release:
        chosen = newest(same_release)
        print(f"debian_source: {package} {pinned} is no longer on the mirror; using {chosen}, "
              f"the same upstream release", flush=True)
        return chosen
    fail(f"{package} {pinned} is not on the mirror (it offers: {', '.join(offered) or 'nothing'});"
         f" update the pin in cmake/web/WebDependencies.cmake")
    return ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--state", required=True)
    parser.add_argument("--dest", required=True)
    parser.add_argument("package")
    parser.add_argument("version")
    args = parser.parse_args()
    state = os.path.abspath(args.state)
    dest = os.path.abspath(args.dest)
    os.makedirs(state, exist_ok=True)
    os.makedirs(dest, exist_ok=True)

    stamp = os.path.join(dest, f"{args.package}.stamp")
    try:
        with open(stamp, encoding="utf-8") as f:
            pinned_was, tree = f.read().split("\n")[:2]
        if pinned_was == args.version and os.path.isdir(tree):
            print(tree)
            return
    except (OSError, ValueError):
        pass

    if not lists_fresh(state):
        update(state)
    version = choose_version(state, args.package, args.version)

    download = os.path.join(dest, "download")
    shutil.rmtree(download, ignore_errors=True)
    os.makedirs(download)
    print(f"debian_source: fetching {args.package} {version}", flush=True)
    got = subprocess.run(["apt-get", "-q", *apt_options(state), "source", "--download-only",
                          f"{args.package}={version}"], cwd=download, capture_output=True, text=True)
    if got.returncode != 0:
        fail(f"apt-get source {args.package}={version} failed:\n{got.stdout}{got.stderr}")
    dsc = glob.glob(os.path.join(download, "*.dsc"))
    if len(dsc) != 1:
        fail(f"expected one .dsc for {args.package}, found {len(dsc)}")

    tree = os.path.join(dest, f"{args.package}-{version}")
    shutil.rmtree(tree, ignore_errors=True)
    unpacked = subprocess.run(["dpkg-source", "--no-copy", "-x", dsc[0], tree],
                              capture_output=True, text=True)
    if unpacked.returncode != 0:
        fail(f"dpkg-source could not unpack {dsc[0]}:\n{unpacked.stdout}{unpacked.stderr}")
    shutil.rmtree(download, ignore_errors=True)
    with open(stamp, "w", encoding="utf-8") as f:
        f.write(f"{args.version}\n{tree}\n")
    print(tree)


if __name__ == "__main__":
    main()
