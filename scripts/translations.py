#!/usr/bin/env python3
"""Keeps the translation files in step with the source texts.

The UI source texts are Simplified Chinese. Each subsystem has two translation files in src/resources/translations:
<subsystem>_en_US.ts (English, written by hand) and <subsystem>_zh_TW.ts (Traditional Chinese, converted with
opencc s2twp and reviewed like any other text).

  translations.py update <subsystem> [--en FILE.json]
      Runs lupdate over src/<subsystem>, fills every zh_TW message that has no translation with opencc's
      conversion and every en_US message found in FILE.json (a JSON object: source text -> English; a key may be
      written "context|source" to choose one context). Prints what is still missing.
  translations.py check
      Fails when a translatable text in src/ has no finished translation in either language, or two files of one
      language translate the same text.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TS_DIR = os.path.join(ROOT, "src", "resources", "translations")
LANGS = ("en_US", "zh_TW")
SKIP = {"resources"}


def lupdate(subsystem, ts_files):
    src = os.path.join(ROOT, "src", subsystem)
    subprocess.run(["lupdate", "-silent", "-no-obsolete", "-locations", "none", "-source-language", "zh_CN",
                    src, "-ts", *ts_files], check=True, stdout=subprocess.DEVNULL)


def messages(tree):
    for context in tree.getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            yield name, message


def is_done(message):
    tr = message.find("translation")
    if tr is None:
        return False
    if message.get("numerus") == "yes":
        forms = tr.findall("numerusform")
        done = forms and all((f.text or "").strip() for f in forms)
    else:
        done = bool((tr.text or "").strip())
    return done and tr.get("type") not in ("unfinished", "vanished", "obsolete")


def write(tree, path):
    body = ET.tostring(tree.getroot(), encoding="unicode")
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + body + "\n")


def opencc(texts):
    if not texts:
        return []
    joined = "\n\u2063\n".join(t.replace("\n", "\u2028") for t in texts)
    out = subprocess.run(["opencc", "-c", "s2twp.json"], input=joined, capture_output=True, text=True,
                         check=True).stdout
    parts = out.rstrip("\n").split("\n\u2063\n")
    assert len(parts) == len(texts), "opencc changed the message count"
    return [p.replace("\u2028", "\n") for p in parts]


def set_translation(message, text):
    tr = message.find("translation")
    if tr is None:
        tr = ET.SubElement(message, "translation")
    tr.attrib.pop("type", None)
    tr.text = text


def subsystems():
    src = os.path.join(ROOT, "src")
    return sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)) and d not in SKIP)


def ts_path(subsystem, lang):
    return os.path.join(TS_DIR, f"{subsystem}_{lang}.ts")


def ensure_ts(path, lang):
    if not os.path.exists(path):
        with open(path, "w", encoding="utf-8") as f:
            f.write(f'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="{lang}" '
                    f'sourcelanguage="zh_CN">\n</TS>\n')


def missing_in(ts_file):
    tree = ET.parse(ts_file)
    return [(ctx, m.findtext("source")) for ctx, m in messages(tree) if not is_done(m)]


def update(subsystem, en_json):
    paths = [ts_path(subsystem, lang) for lang in LANGS]
    for path, lang in zip(paths, LANGS):
        ensure_ts(path, lang)
    lupdate(subsystem, paths)

    en = {}
    if en_json:
        with open(en_json, encoding="utf-8") as f:
            en = json.load(f)
    tree = ET.parse(paths[0])
    for ctx, m in messages(tree):
        src = m.findtext("source")
        text = en.get(f"{ctx}|{src}", en.get(src))
        if text is not None:
            set_translation(m, text)
    write(tree, paths[0])

    tree = ET.parse(paths[1])
    todo = [m for _, m in messages(tree) if not is_done(m)]
    for m, text in zip(todo, opencc([m.findtext("source") for m in todo])):
        set_translation(m, text)
    write(tree, paths[1])

    missing = 0
    for path in paths:
        for ctx, src in missing_in(path):
            print(f"missing in {os.path.basename(path)}: {ctx}: {src}")
            missing += 1
    return 1 if missing else 0


def check():
    """Every text translated in each language, once: lrelease merges a language's files into one .qm, where a text
    two files translate would be dropped with a warning. A text two subsystems share (one context used from both) is
    translated in one of the two files."""
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        for lang in LANGS:
            translated = {}
            for sub in subsystems():
                committed = ts_path(sub, lang)
                if os.path.exists(committed):
                    for ctx, m in messages(ET.parse(committed)):
                        if is_done(m):
                            translated.setdefault((ctx, m.findtext("source")), []).append(sub)
            failures += [f"{lang}: {ctx}: {src} translated in {', '.join(subs)}"
                         for (ctx, src), subs in translated.items() if len(subs) > 1]
            for sub in subsystems():
                committed = ts_path(sub, lang)
                probe = os.path.join(tmp, f"{sub}_{lang}.ts")
                if os.path.exists(committed):
                    shutil.copy(committed, probe)
                else:
                    ensure_ts(probe, lang)
                lupdate(sub, [probe])
                failures += [f"{sub}_{lang}.ts: {ctx}: {src} untranslated" for ctx, src in missing_in(probe)
                             if (ctx, src) not in translated]
    for line in failures:
        print("translations:", line)
    print(f"translations: {len(failures)} faults")
    return 1 if failures else 0


def main(argv):
    if len(argv) >= 2 and argv[0] == "update":
        en = argv[argv.index("--en") + 1] if "--en" in argv else None
        return update(argv[1], en)
    if argv == ["check"]:
        return check()
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
