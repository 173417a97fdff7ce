#!/usr/bin/env python3
"""Prints the slowest tests of a CTest run from its JUnit report
(ctest --output-junit), slowest first: where a run's time goes, in the log.
Usage: slowest-tests.py REPORT [COUNT]"""
import sys
import xml.etree.ElementTree as ElementTree


def main():
    report = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    try:
        cases = ElementTree.parse(report).getroot().iter("testcase")
        times = sorted(((float(case.get("time", 0)), case.get("name"), case.get("status", ""))
                        for case in cases), reverse=True)
    except (OSError, ElementTree.ParseError) as error:
        print("slowest-tests: no report to read: %s" % error, file=sys.stderr)
        return 1
    print("The %d slowest tests:" % min(count, len(times)))
    for seconds, name, status in times[:count]:
        print("%8.1f s  %s%s" % (seconds, name, "" if status == "run" else " (%s)" % status))
    return 0


if __name__ == "__main__":
    sys.exit(main())
