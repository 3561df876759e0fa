#!/usr/bin/env python3
"""Every text that the client looks up in the language table, and so may show a player, has a row in the
sample's table, so that the sample shows none of them in the language that the client was written in.

    native_texts_test.py SRC LANG_TABLE

SRC is the client's source folder, LANG_TABLE the sample's lang.table.json. A look-up's key is a text in
quotes, a constant that names one, or one of the indirect sources below; a look-up that is none of them fails
the test until it is added here.
"""

import json
import re
import sys
from pathlib import Path

# Keys that the client builds from ids that the game's tables and scripts choose: each game has its own.
BUILT_FROM_IDS = ('engine::Format("tips_skillAttrName_{0}"', 'engine::Format("skillConditionName_{0}"',
                  'engine::Format("chat_channel_{0}"', '"cNum_" +')

# Look-ups whose key comes from elsewhere: (file, argument) -> (file to read, pattern of the keys in it).
INDIRECT = {
    ("creatures/players/player_avatar.cpp", "key"): ("**/*.cpp", r'SendWarning\("([^"]+)"\)'),
    ("skills/skill_control.cpp", "name"): ("skills/skill_control.cpp", r'"(usErr(?!Succ"|MainActionTarget")\w+)"'),
    ("core/timing/time_helper.cpp", "key"): ("core/timing/time_helper.cpp", r'Translated\(\w+, "([^"]+)"\)'),
    # The other relations are the scripts' own keys.
    ("chat/service/chat_script_events.cpp", "relation ? *relation : kNoRelation"):
        ("chat/service/chat_script_events.cpp", r'kNoRelation = "([^"]+)"'),
    ("scene/loading/map_loader.cpp", "step.info"): ("scene/loading/map_config.h", r'\{\d+, "([^"]+)"\}'),
    ("scene/loading/map_loader.cpp", "last.info"): ("scene/loading/map_config.h", r'\{\d+, "([^"]+)"\}'),
    ("app/startup/loading_script.cpp", "message"): ("app/startup/loading_script.cpp", r'kEntering\d = "([^"]+)"'),
}

LOOK_UP = re.compile(r"Language::Get\(")
LITERAL = re.compile(r'^"((?:[^"\\]|\\.)*)"$')
NAME = re.compile(r"^(?:\w+::)*(\w+)$")


def argument_at(text, start):
    """The text between the parenthesis before `start` and the one that closes it."""
    depth, index = 1, start
    while depth:
        depth += {"(": 1, ")": -1}.get(text[index], 0)
        index += 1
    return " ".join(text[start:index - 1].split())


def constant(src, file, name):
    """The text of the constant `name`: in the file, in its header, or else the one definition in the source."""
    definition = re.compile(r"\b" + name + r'\s*=\s*"((?:[^"\\]|\\.)*)"')
    for candidate in (file, file.with_suffix(".h")):
        if candidate.exists() and (found := definition.findall(candidate.read_text())):
            return found[0]
    found = {text for path in src.rglob("*.[ch]*") for text in definition.findall(path.read_text())}
    return found.pop() if len(found) == 1 else None


def keys_of(src):
    """Every key that the source looks up, with where; and the look-ups whose keys cannot be told."""
    keys, unknown = {}, []
    for path in sorted(src.rglob("*.[ch]*")):
        relative = path.relative_to(src).as_posix()
        if relative.startswith("core/text/language."):
            continue
        text = path.read_text()
        for match in LOOK_UP.finditer(text):
            argument = argument_at(text, match.end())
            where = f"{relative}:{text.count(chr(10), 0, match.start()) + 1}"
            found = []
            if literal := LITERAL.match(argument):
                found = [literal.group(1)]
            elif argument.startswith(BUILT_FROM_IDS):
                continue
            elif (relative, argument) in INDIRECT:
                pattern_file, pattern = INDIRECT[(relative, argument)]
                files = src.glob(pattern_file) if "*" in pattern_file else [src / pattern_file]
                found = [key for file in files for key in re.findall(pattern, file.read_text())]
            elif (name := NAME.match(argument)) and (value := constant(src, path, name.group(1))) is not None:
                found = [value]
            if not found:
                unknown.append(f"{where}: Language::Get({argument})")
            for key in found:
                keys.setdefault(key, where)
    return keys, unknown


def rows_of(table):
    # The table's source allows comments on lines of their own.
    text = "\n".join(line for line in table.read_text().splitlines() if not line.lstrip().startswith("//"))
    return {row["id"]: row.get("cs_string", "") for row in json.loads(text)}


def main():
    src, table = Path(sys.argv[1]), Path(sys.argv[2])
    keys, unknown = keys_of(src)
    rows = rows_of(table)
    missing = [f"{where}: \"{key}\"" for key, where in sorted(keys.items(), key=lambda item: item[1])
               if key not in rows]
    for line in unknown:
        print(f"cannot tell which keys this looks up: {line}")
    for line in missing:
        print(f"no row in {table.name} for {line}")
    # A scan that finds nothing has gone wrong, not passed.
    if len(keys) < 10:
        print(f"only {len(keys)} keys found in {src}")
        return 1
    print(f"{len(keys)} keys, {len(missing)} without a row")
    return 1 if unknown or missing else 0


if __name__ == "__main__":
    sys.exit(main())
