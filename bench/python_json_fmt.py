#!/usr/bin/python3
"""What `quillory-cli fmt FILE` does, done with Python's json module, for the
whole-process comparison in compare_whole_process.py:

    /usr/bin/python3 bench/python_json_fmt.py [--flush] FILE

Reads FILE, parses it, writes it as json.dumps(indent=4, ensure_ascii=True),
and, as fmt does, leaves a file that already has that form alone; otherwise
writes the new text to a temporary file in the same folder and renames it over
FILE. Like most Python code, it does not flush the new file to disk first;
with --flush it does, and the folder after the rename, as quillory-cli does.
"""

import json
import os
import sys
import tempfile


def main(path, flush):
    with open(path, "rb") as file:
        original = file.read()
    text = json.dumps(json.loads(original), indent=4, ensure_ascii=True).encode("ascii")
    if text == original:
        print(f"{path}: already formatted")
        return
    folder = os.path.dirname(os.path.abspath(path))
    descriptor, temporary = tempfile.mkstemp(dir=folder, prefix="." + os.path.basename(path) + ".")
    with os.fdopen(descriptor, "wb") as file:
        file.write(text)
        if flush:
            file.flush()
            os.fsync(file.fileno())
    os.replace(temporary, path)
    if flush:
        folder_descriptor = os.open(folder, os.O_RDONLY)
        os.fsync(folder_descriptor)
        os.close(folder_descriptor)
    print(f"{path}: reformatted")


if __name__ == "__main__":
    arguments = sys.argv[1:]
    main(arguments[-1], "--flush" in arguments[:-1])
