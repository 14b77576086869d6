#!/usr/bin/env python3
"""Runs clang-tidy (the checks in .clang-tidy) over our own C++ sources, in
parallel, with the build folder's compile database.

A source that passed is not checked again while nothing its result depends
on changes: the source, the headers of ours it includes (directly or not),
its compile command, the checks and clang-tidy's version. What passed is
remembered in a cache shared by every checkout and build folder of the user
(like the compiler cache), so a fresh worktree checks only what differs from
what was checked before, and a fresh machine (CI) checks everything.

    scripts/clang_tidy.py [build folder]   (default: build)
    TOLVEK_TIDY_CACHE   the cache folder (default: ~/.cache/tolvek/clang-tidy-passed)
"""
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from functools import lru_cache
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUR_FOLDERS = ("base", "framework", "host", "modules", "os")
INCLUDE = re.compile(rb'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def cache_folder() -> Path:
    configured = os.environ.get("TOLVEK_TIDY_CACHE")
    if configured:
        return Path(configured)
    base = os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache"
    return Path(base) / "tolvek" / "clang-tidy-passed"


def is_ours(source: Path) -> bool:
    try:
        relative = source.relative_to(ROOT)
    except ValueError:
        return False
    return relative.parts[0] in OUR_FOLDERS and source.suffix == ".cpp"


def main() -> int:
    build = (ROOT / (sys.argv[1] if len(sys.argv) > 1 else "build")).resolve()
    database = build / "compile_commands.json"
    if not database.exists():
        subprocess.run(
            ["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
            check=True, stdout=subprocess.DEVNULL,
        )
    # The headers generated from the contract, written to a folder of the check's
    # own and put first on the include path: asking the build for them would make
    # it compile everything they depend on, beside a build that may be running.
    generated = build / "tidy-generated"
    subprocess.run(
        ["node", str(ROOT / "contract" / "generate.mjs"), "--cpp", str(generated / "contract")],
        check=True, stdout=subprocess.DEVNULL,
    )

    def portable(text: str) -> str:
        # The same source checked from another checkout or build folder has the same key.
        return text.replace(str(build), "<build>").replace(str(ROOT), "<root>")

    commands = {}
    for entry in json.loads(database.read_text()):
        source = Path(entry["directory"], entry["file"]).resolve()
        if is_ours(source):
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            # The compiler cache in front of the compiler changes nothing clang-tidy sees.
            arguments = [a for a in arguments if Path(a).name != "ccache"]
            commands[source] = portable(" ".join(arguments))

    @lru_cache(maxsize=None)
    def includes(path: Path) -> tuple:
        found = []
        for name in INCLUDE.findall(path.read_bytes()):
            name = name.decode()
            for folder in (ROOT, path.parent, generated):
                candidate = (folder / name).resolve()
                if candidate.is_file():
                    found.append(candidate)
                    break
        return tuple(found)

    def headers_of(source: Path) -> list:
        seen, todo = set(), list(includes(source))
        while todo:
            header = todo.pop()
            if header not in seen:
                seen.add(header)
                todo.extend(includes(header))
        return sorted(seen)

    tool = subprocess.run(["clang-tidy", "--version"], check=True, capture_output=True, text=True).stdout
    common = hashlib.sha1(tool.encode())
    common.update((ROOT / ".clang-tidy").read_bytes())

    def key(source: Path) -> str:
        digest = common.copy()
        digest.update(commands[source].encode())
        for path in [source, *headers_of(source)]:
            digest.update(portable(str(path)).encode())
            digest.update(path.read_bytes())
        return digest.hexdigest()

    passed = cache_folder()
    passed.mkdir(parents=True, exist_ok=True)
    keys = {source: key(source) for source in sorted(commands)}
    todo = [source for source in keys if not (passed / keys[source]).exists()]
    print(f"clang-tidy: {len(todo)} of {len(keys)} sources to check", flush=True)

    def check(source: Path):
        result = subprocess.run(
            ["clang-tidy", "--quiet", "-p", str(build), f"--extra-arg-before=-I{generated}", str(source)],
            cwd=ROOT, capture_output=True, text=True,
        )
        if result.returncode == 0:
            (passed / keys[source]).touch()
        return source, result

    failed = 0
    with ThreadPoolExecutor(max_workers=int(os.environ.get("JOBS") or os.cpu_count() or 2)) as pool:
        for source, result in pool.map(check, todo):
            if result.returncode != 0:
                failed += 1
                print(result.stdout, end="")
                print(result.stderr, end="", file=sys.stderr)
                print(f"clang-tidy: {source.relative_to(ROOT)} failed", file=sys.stderr)
    if failed:
        print(f"clang-tidy: {failed} sources with findings", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
