#!/usr/bin/env python3
"""Writes the game's data set: every game table under content/tables/ in the game-table format
({"rows": [{column: {"S": text}}]}) and the built-in text table content/text/text.json.

The tables are described as Python data in scripts/content/*.py, run in file-name order in one shared
namespace (a later file may use what an earlier one defined), so the set grows by adding rows or files, not
by changing format. Translations live in scripts/content/texts/*.json as {key: {"en", "ko", "jp", "tw", "pt"}};
a key's English text is the one its table gives (or the file's "en" for keys no table names), and every key
needs its text in all five languages: the generator stops and lists the keys that lack one.
Run from anywhere: python3 scripts/gen-content.py [--check]
  --check  writes nothing; exits 1 when a generated file differs from what is checked in
"""
import glob
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLES = os.path.join(ROOT, "content", "tables")
TEXT = os.path.join(ROOT, "content", "text")
SOURCES = os.path.join(ROOT, "scripts", "content")
LANGUAGES = ("en", "ko", "jp", "tw", "pt")

texts = {}  # key -> English text, in first-use order
translations = {}  # key -> {language: text}


def text(key, english, **languages):
    """Names a text key with its English text (and optionally its other languages: ko=, jp=, tw=, pt=)."""
    texts.setdefault(key, english)
    if languages:
        translations.setdefault(key, {}).update(languages)
    return key


def cell(value):
    """The text of one game cell; None means the column is left out of the row."""
    if value is None:
        return None
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return str(int(value)) if value.is_integer() else repr(value)
    if isinstance(value, (list, tuple)):
        if not value:
            return None
        if isinstance(value[0], (list, tuple)):
            return ",".join("[" + ",".join(cell(v) for v in group) + "]" for group in value)
        return ",".join(cell(v) for v in value)
    return str(value)


def rows_of(rows):
    out = []
    for row in rows:
        cells = {}
        for column, value in row.items():
            t = cell(value)
            if t is not None:
                cells[column] = {"S": t}
        out.append(cells)
    return {"rows": out}


tables = {}


def table(name, rows):
    tables[name] = rows


def load_translations():
    for path in sorted(glob.glob(os.path.join(SOURCES, "texts", "*.json"))):
        with open(path, encoding="utf-8") as f:
            for key, by_language in json.load(f).items():
                unknown = set(by_language) - set(LANGUAGES)
                if unknown:
                    sys.exit(f"{path}: {key}: unknown languages {sorted(unknown)}")
                if "en" in by_language:
                    texts.setdefault(key, by_language["en"])
                translations.setdefault(key, {}).update(by_language)


def in_language(key, language):
    return translations.get(key, {}).get(language) or texts[key]


def untranslated():
    """Keys that lack a text in one of the languages: the player of that language would read English."""
    return [f"{key}: no {language}" for key in texts for language in LANGUAGES[1:]
            if not translations.get(key, {}).get(language)]


def build():
    namespace = {name: value for name, value in globals().items() if not name.startswith("__")}
    for path in sorted(glob.glob(os.path.join(SOURCES, "*.py"))):
        with open(path, encoding="utf-8") as f:
            exec(compile(f.read(), path, "exec"), namespace)
    load_translations()
    unnamed = [key for key in translations if key not in texts]
    if unnamed:
        sys.exit("texts without an English text (the player would read the key):\n  " + "\n  ".join(unnamed))
    missing = untranslated()
    if missing:
        sys.exit("gen-content: texts without every language:\n  " + "\n  ".join(missing))
    table("String", [{"key": k, **{lang: in_language(k, lang) for lang in LANGUAGES}} for k in texts])


def json_text(document):
    """One row per line, so a changed row shows as one changed line."""
    (member, rows), = document.items()
    lines = [json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows]
    return '{"%s": [\n' % member + ",\n".join(lines) + "\n]}\n"


def outputs():
    files = {os.path.join(TABLES, name + ".json"): json_text(rows_of(rows)) for name, rows in tables.items()}
    built_in = [{"key": k, "en": texts[k], "kr": in_language(k, "ko"), "jp": in_language(k, "jp"),
                 "tw": in_language(k, "tw"), "pt": in_language(k, "pt")} for k in texts]
    files[os.path.join(TEXT, "text.json")] = json_text({"text": built_in})
    return files


def main():
    build()
    files = outputs()
    if "--check" in sys.argv[1:]:
        stale = []
        for path, content in files.items():
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != content:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
        for path in stale:
            print(f"gen-content: {os.path.relpath(path, ROOT)} differs from its source; run scripts/gen-content.py")
        sys.exit(1 if stale else 0)
    os.makedirs(TABLES, exist_ok=True)
    os.makedirs(TEXT, exist_ok=True)
    for path, content in files.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
    print(f"{len(tables)} tables, {len(texts)} texts")


if __name__ == "__main__":
    main()
