#!/usr/bin/env python3
# Lists the pairs of folders under game/ whose files include each other both ways.
# Usage: tools/folder_cycles.py [GAME_DIR] [-v] [--allowed README]
#   -v         the include lines that make each pair
#   --allowed  a file naming the pairs that may remain as "`A` <-> `B`" (or with the arrow ↔);
#              exits 1 when a pair is not named there, or a named pair no longer exists
import collections
import os
import re
import sys


def top_folder(path):
    parts = path.split('/')
    return parts[0] if len(parts) > 1 else None


def include_edges(root):
    edges = collections.defaultdict(set)
    folders = set()
    for directory, _, files in os.walk(root):
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.relpath(os.path.join(directory, name), root)
            source = top_folder(path)
            if source is None:
                continue
            folders.add(source)
            with open(os.path.join(directory, name), encoding='utf-8') as f:
                for line in f:
                    m = re.match(r'\s*#include\s+"([^"]+)"', line)
                    if not m or m.group(1).startswith('engine/'):
                        continue
                    target = top_folder(m.group(1))
                    if target is not None and target != source:
                        edges[(source, target)].add(path + ' -> ' + m.group(1))
    return folders, edges


def main():
    args = sys.argv[1:]
    verbose = '-v' in args
    allowed_file = None
    if '--allowed' in args:
        allowed_file = args[args.index('--allowed') + 1]
    positional = [a for i, a in enumerate(args)
                  if not a.startswith('-') and (i == 0 or args[i - 1] != '--allowed')]
    root = positional[0] if positional else 'game'

    folders, edges = include_edges(root)
    pairs = sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)
    n = len(folders)
    print(f'folders={n} pairs={n * (n - 1) // 2} two-way={len(pairs)}')
    for a, b in pairs:
        print(f'{a} <-> {b}')
        if verbose:
            for line in sorted(edges[(a, b)]) + sorted(edges[(b, a)]):
                print('   ', line)
    if allowed_file is None:
        return 0

    with open(allowed_file, encoding='utf-8') as f:
        text = f.read()
    allowed = {tuple(sorted(m)) for m in re.findall(r'`(\w+)` (?:<->|↔) `(\w+)`', text)}
    unexplained = [p for p in pairs if p not in allowed]
    gone = sorted(p for p in allowed if p not in pairs)
    for a, b in unexplained:
        print(f'error: {a} and {b} include each other; break the cycle or say why in {allowed_file}')
    for a, b in gone:
        print(f'error: {a} and {b} no longer include each other; take the pair out of {allowed_file}')
    return 1 if unexplained or gone else 0


if __name__ == '__main__':
    sys.exit(main())
