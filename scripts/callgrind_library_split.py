#!/usr/bin/env python3
"""Splits a callgrind profile's instructions into the libraries' part and ours.

The libraries' part is the inclusive cost of every call our code makes into the Bullet and
Detour entry points that the engine's wrappers time (the same calls as PhysicsWorld and
NavigationWorld's librarySeconds()). Usage:

  valgrind --tool=callgrind --toggle-collect='*measuredFrame*' --callgrind-out-file=OUT \
      build/vantorel_bench --benchmark_filter='BM_SniperFrameOpponents/5$'
  python3 scripts/callgrind_library_split.py OUT FRAMES
"""
import re
import sys

LIBRARY_ENTRY = re.compile(
    r"^(btCollisionWorld::(rayTest|convexSweepTest|contactTest|updateSingleAabb)"
    r"|btDiscreteDynamicsWorld::stepSimulation"
    r"|dtCrowd::(update|addAgent|removeAgent|requestMoveTarget|resetMoveTarget"
    r"|updateAgentParameters)"
    r"|dtNavMeshQuery::(findNearestPoly|findPath|findStraightPath))\(")
LIBRARY_NAME = re.compile(r"^(bt|dt|rc|Bt)")


def name_of(field, names):
    m = re.match(r"\((\d+)\)(?: (.*))?", field)
    if not m:
        return field
    if m.group(2) is not None:
        names[m.group(1)] = m.group(2)
    return names.get(m.group(1), "?")


def split(path):
    names = {}
    total = 0
    library = 0
    caller = ""
    callee = ""
    pending_call = False
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("fn="):
                caller = name_of(line[3:], names)
            elif line.startswith("cfn="):
                callee = name_of(line[4:], names)
            elif line.startswith("calls="):
                pending_call = True
            elif line and (line[0].isdigit() or line[0] in "+-*"):
                parts = line.split()
                cost = int(parts[1]) if len(parts) > 1 else 0
                if pending_call:
                    pending_call = False
                    if LIBRARY_ENTRY.match(callee) and not LIBRARY_NAME.match(caller):
                        library += cost
                else:
                    total += cost
            elif line.startswith("totals:") or line.startswith("summary:"):
                pass
    return total, library


def main():
    total, library = split(sys.argv[1])
    frames = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    print(f"frame {total / frames:.0f} library {library / frames:.0f} "
          f"own {(total - library) / frames:.0f} instructions per frame")


if __name__ == "__main__":
    main()
