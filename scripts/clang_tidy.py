#!/usr/bin/env python3
"""Runs clang-tidy (the checks in .clang-tidy) over our own C++ sources, in
parallel, with the build folder's compile database.

A source that passed is not checked again until the source, its compile
command, the checks or any header of ours changes: a run after a small
change checks only what the change can affect, and a fresh build folder (CI)
checks everything.

    scripts/clang_tidy.py [build folder]   (default: build)
"""
import hashlib
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUR_FOLDERS = ("base", "framework", "host", "modules", "os")


def our_headers_digest(build: Path) -> str:
    listed = subprocess.run(
        ["git", "ls-files", "-co", "--exclude-standard", "--", *OUR_FOLDERS],
        cwd=ROOT, check=True, capture_output=True, text=True,
    ).stdout.split()
    headers = sorted(ROOT / name for name in listed if name.endswith(".h"))
    headers += sorted((build / "generated").rglob("*.h"))
    digest = hashlib.sha1((ROOT / ".clang-tidy").read_bytes())
    for header in headers:
        if header.is_file():
            digest.update(str(header.relative_to(ROOT) if header.is_relative_to(ROOT) else header).encode())
            digest.update(header.read_bytes())
    return digest.hexdigest()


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
    entries = {}
    for entry in json.loads(database.read_text()):
        source = Path(entry["directory"], entry["file"]).resolve()
        if is_ours(source):
            entries[source] = entry.get("command") or " ".join(entry["arguments"])
    passed = build / "clang-tidy-passed"
    passed.mkdir(exist_ok=True)
    headers = our_headers_digest(build)

    def stamp(source: Path) -> Path:
        key = hashlib.sha1(headers.encode())
        key.update(entries[source].encode())
        key.update(source.read_bytes())
        return passed / key.hexdigest()

    todo = [source for source in sorted(entries) if not stamp(source).exists()]
    print(f"clang-tidy: {len(todo)} of {len(entries)} sources to check", flush=True)

    def check(source: Path):
        result = subprocess.run(
            ["clang-tidy", "--quiet", "-p", str(build), str(source)],
            cwd=ROOT, capture_output=True, text=True,
        )
        if result.returncode == 0:
            stamp(source).touch()
        return source, result

    failed = 0
    with ThreadPoolExecutor(max_workers=int(os.environ.get("JOBS") or os.cpu_count() or 2)) as pool:
        for source, result in pool.map(check, todo):
            if result.returncode != 0:
                failed += 1
                print(result.stdout, end="")
                print(f"clang-tidy: {source.relative_to(ROOT)} failed", file=sys.stderr)
    if failed:
        print(f"clang-tidy: {failed} sources with findings", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
