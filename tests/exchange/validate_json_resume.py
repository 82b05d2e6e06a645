"""Checks JSON files against a JSON Schema (draft-07), formats included.

usage: validate_json_resume.py SCHEMA FILE...

Prints each problem with its place and exits 1 when there is any; exits 2
when the schema or a file cannot be read.
"""
import json
import sys

import jsonschema


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        with open(arguments[0], encoding="utf-8") as schema_file:
            schema = json.load(schema_file)
        jsonschema.Draft7Validator.check_schema(schema)
        validator = jsonschema.Draft7Validator(schema, format_checker=jsonschema.FormatChecker())
        problems = 0
        for path in arguments[1:]:
            with open(path, encoding="utf-8") as document_file:
                document = json.load(document_file)
            for error in sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path)):
                place = "/".join(str(part) for part in error.absolute_path) or "(top level)"
                print(f"{path}: {place}: {error.message}")
                problems += 1
    except (OSError, ValueError, jsonschema.SchemaError) as failure:
        print(f"cannot validate: {failure}", file=sys.stderr)
        return 2
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
