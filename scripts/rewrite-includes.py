#!/usr/bin/env python3
"""Rewrites the framework's old include forms into the present ones.

    #include <object/kxstring.h>       ->  #include <kx/core/object/kxstring.h>   (a public header)
    #include <collections/kxiter.h>    ->  #include <kx/extra/collections/kxiter.h>
    #include <object/kxmem_manager.h>  ->  #include "object/kxmem_manager.h"       (an internal header)

A header is public when its library's umbrella header (in include/) or a subsystem's chief header
(object/object.h, app/app.h, ...) includes it; the script reads those lists from the tree, in the old
form or the new. It rewrites the files in place, lets clang-format sort the lines it changed, and
names the files outside a library that include internal headers: their targets must link
kx_internals (tests/CMakeLists.txt, `kx_add_test(... INTERNALS)`).

Usage: scripts/rewrite-includes.py [--check] [PATH...]
    PATH     files or folders to rewrite (default: every tracked source of the repository)
    --check  rewrite nothing; exit 1 when a file still has an old form
"""

import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

# The framework's libraries: their folder, the prefix of their public headers, their subsystems.
LIBRARIES = {
    "core": ("kx/core", ["object", "app", "gfx"]),
    "extra": ("kx/extra", ["collections", "data", "edit", "graphics"]),
    "zelctl": ("kx/zelctl", []),
}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".rc", ".inl"}
INCLUDE = re.compile(r'^(\s*#\s*include\s*)<([^>]+)>(.*)$')


def subsystem_owner():
    return {sub: lib for lib, (_, subs) in LIBRARIES.items() for sub in subs}


def library_relative(target, library):
    """The path below the library's folder that an include names, in either form, or None."""
    prefix, subsystems = LIBRARIES[library]
    if target.startswith(prefix + "/"):
        return target[len(prefix) + 1:]
    if target.split("/")[0] in subsystems:
        return target
    return None


def public_headers(root):
    """Per library, the set of its public headers' paths below its folder."""
    public = {}
    for library in LIBRARIES:
        folder = root / library
        found = set()
        pending = sorted((folder / "include").rglob("*.h")) if (folder / "include").is_dir() else []
        while pending:
            for line in pending.pop().read_text(errors="replace").splitlines():
                match = INCLUDE.match(line)
                relative = match and library_relative(match.group(2), library)
                if not relative or relative in found or not (folder / relative).is_file():
                    continue
                found.add(relative)
                path = Path(relative)
                if path.parent.name == path.stem:  # a chief header lists its subsystem's headers
                    pending.append(folder / relative)
        public[library] = found
    return public


def rewrite(text, root, public, owners):
    """The text with its old includes rewritten, the changed line numbers and the internal ones."""
    lines = text.split("\n")
    changed, internal = [], []
    for number, line in enumerate(lines, start=1):
        match = INCLUDE.match(line)
        if not match:
            continue
        head, target, tail = match.groups()
        library = owners.get(target.split("/")[0])
        if library is None or not (root / library / target).is_file():
            continue
        if target in public[library]:
            lines[number - 1] = f"{head}<{LIBRARIES[library][0]}/{target}>{tail}"
        else:
            lines[number - 1] = f'{head}"{target}"{tail}'
            internal.append((library, target))
        changed.append(number)
    return "\n".join(lines), changed, internal


def sources(root, paths):
    if not paths:
        listed = subprocess.run(["git", "-C", str(root), "ls-files"], capture_output=True, text=True, check=True)
        paths = [root / name for name in listed.stdout.splitlines()]
    for path in paths:
        path = Path(path)
        candidates = path.rglob("*") if path.is_dir() else [path]
        for candidate in candidates:
            if candidate.suffix in SOURCE_SUFFIXES and candidate.is_file() and "build" not in candidate.parts:
                yield candidate.resolve()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("paths", nargs="*")
    args = parser.parse_args()
    root = Path(__file__).resolve().parent.parent
    public = public_headers(root)
    owners = subsystem_owner()
    clang_format = shutil.which("clang-format")
    stale = 0
    for path in sources(root, args.paths):
        text = path.read_text(errors="surrogateescape")
        new_text, changed, internal = rewrite(text, root, public, owners)
        if not changed:
            continue
        shown = path.relative_to(root) if path.is_relative_to(root) else path
        if args.check:
            print(f"{shown}: {len(changed)} include(s) in the old form")
            stale += 1
            continue
        path.write_text(new_text, errors="surrogateescape")
        if clang_format:
            ranges = [f"--lines={n}:{n}" for n in changed]
            subprocess.run([clang_format, "-i", *ranges, str(path)], check=True)
        for library, target in internal:
            if not path.is_relative_to(root / library):
                print(f"{shown}: includes the internal header {library}/{target}: link kx_internals")
            elif path.relative_to(root / library).as_posix() in public[library]:
                print(f"{shown}: a public header, includes the internal header {target}")
        print(f"{shown}: {len(changed)} include(s) rewritten")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
