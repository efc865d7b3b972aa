#!/usr/bin/env python3
"""Checks the help pages in a folder as the program ships them: every page is
well-formed HTML that reads without network or scripts, every local link and
anchor resolves, each help context has its page, and the contents page leads
to every page.

Usage: help_pages_check.py HELP_FOLDER"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path
from urllib.parse import urlsplit, unquote

CONTEXTS = (1, 2, 4, 5, 6)  # help contexts of the program; context N is the page "N-*.html"


def problems_of(folder: Path):
    pages = sorted(folder.glob("*.html"))
    trees = {}
    for page in pages:
        try:
            trees[page.name] = ET.parse(page)
        except ET.ParseError as error:
            yield f"{page.name}: not well-formed: {error}"
        lenient = subprocess.run(["xmllint", "--html", "--noout", str(page)], capture_output=True, text=True)
        if lenient.returncode != 0 or lenient.stderr:
            yield f"{page.name}: xmllint --html: {lenient.stderr.strip()}"

    ids = {name: {e.get("id") for e in tree.iter() if e.get("id")} for name, tree in trees.items()}
    links = {}
    for name, tree in trees.items():
        root = tree.getroot()
        if root.tag != "html" or not root.get("lang"):
            yield f"{name}: the root is not <html lang=...>"
        title = root.find("head/title")
        if title is None or not (title.text or "").strip():
            yield f"{name}: no title"
        sheets = [l.get("href") for l in root.iter("link") if l.get("rel") == "stylesheet"]
        if sheets != ["help.css"]:
            yield f"{name}: stylesheets {sheets}, not the one help.css"
        for element in root.iter():
            if element.tag in ("script", "style", "iframe", "object", "embed"):
                yield f"{name}: <{element.tag}>"
            for attribute in element.attrib:
                if attribute.startswith("on") or attribute == "style":
                    yield f"{name}: attribute {attribute} on <{element.tag}>"
        links[name] = set()
        for element in root.iter():
            for attribute in ("href", "src"):
                target = element.get(attribute)
                if target is None:
                    continue
                parts = urlsplit(target)
                if parts.scheme or parts.netloc:
                    yield f"{name}: {target} needs the network or another program"
                    continue
                file = unquote(parts.path) or name
                if not (folder / file).is_file():
                    yield f"{name}: {target}: no file {file}"
                    continue
                links[name].add(file)
                if parts.fragment and parts.fragment not in ids.get(file, set()):
                    yield f"{name}: {target}: no id {parts.fragment} in {file}"

    for context in CONTEXTS:
        matches = [p.name for p in pages if re.fullmatch(rf"{context}-[a-z0-9-]+\.html", p.name)]
        if len(matches) != 1:
            yield f"help context {context}: pages {matches}, not one"

    reached, pending = set(), ["index.html"]
    while pending:
        page = pending.pop()
        if page in reached or page not in links:
            continue
        reached.add(page)
        pending.extend(links[page])
    for page in pages:
        if page.name not in reached:
            yield f"{page.name}: not reached from index.html"


def main():
    folder = Path(sys.argv[1])
    if not (folder / "index.html").is_file():
        print(f"no index.html in {folder}", file=sys.stderr)
        return 1
    problems = list(problems_of(folder))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
