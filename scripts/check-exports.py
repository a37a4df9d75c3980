#!/usr/bin/env python3
"""Checks that every class with Q_OBJECT or Q_GADGET in src/'s headers is
declared with ORVEX_APP_EXPORT.

On Windows a program that takes `&Class::signal` of a class the library does
not export gets the address of an import thunk, not of the signal: connect()
and QSignalSpy then find no such signal. Nothing fails to build, so this
check says it instead.

    scripts/check-exports.py [SOURCE_DIR]
"""
import pathlib
import re
import sys

MACRO = "ORVEX_APP_EXPORT"
HEAD = re.compile(r"\b(class|struct)\s+((?:\w+\s+)*?)([A-Za-z_]\w*)\s*(?:final\s*)?(?::[^;{()]*)?\{")


def without_comments(text):
    """The text with comments, string literals and preprocessor lines blanked
    (newlines kept, so line numbers stay)."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|^[ \t]*#[^\n]*', re.S | re.M)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def closing_brace(text, opening):
    depth = 0
    for index in range(opening, len(text)):
        if text[index] == "{":
            depth += 1
        elif text[index] == "}":
            depth -= 1
            if depth == 0:
                return index
    return len(text)


def own_body(text, start, end):
    """The class body without the bodies of the classes nested in it."""
    body = text[start:end]
    for match in reversed(list(HEAD.finditer(body, 1))):
        opening = match.end() - 1
        close = closing_brace(body, opening)
        body = body[:opening] + body[close:]
    return body


def faults(path):
    text = without_comments(path.read_text(encoding="utf-8"))
    for match in HEAD.finditer(text):
        opening = match.end() - 1
        body = own_body(text, opening, closing_brace(text, opening))
        if re.search(r"\bQ_(OBJECT|GADGET)\b", body) and MACRO not in match.group(2).split():
            line = text.count("\n", 0, match.start()) + 1
            yield f"{path}:{line}: {match.group(1)} {match.group(3)} has {re.search(r'Q_(OBJECT|GADGET)', body).group(0)} but no {MACRO}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = [fault for header in sorted((root / "src").rglob("*.h")) for fault in faults(header)]
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} classes with a meta-object are not exported from orvex_app "
              f"(signals taken by address in another program would not be found on Windows)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
