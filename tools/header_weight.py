#!/usr/bin/env python3
# Weighs headers: the lines a file that includes one of them compiles after preprocessing, and
# which heavy libraries come along (GL, the whole JSON library, Bullet, SDL).
# Usage: tools/header_weight.py BUILD_DIR HEADER[=LIB,LIB...] ...
#   HEADER is a path under the source folder (app/Application.h); after '=' the libraries it
#   must not bring. The compiler and its flags are the executable's (compile_commands.json in
#   BUILD_DIR). Exits 1 when a header brings a library it must not, or does not compile alone.
import json
import os
import re
import shlex
import subprocess
import sys

# The file whose inclusion marks each library.
LIBRARIES = {
    'GL': r'epoxy/gl\.h',
    'JSON': r'nlohmann/json\.hpp',
    'Bullet': r'btBulletDynamicsCommon\.h|LinearMath/btScalar\.h',
    'SDL': r'SDL2?/SDL\.h',
}


def compiler_flags(build_dir):
    with open(os.path.join(build_dir, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    entry = next((e for e in entries if e['file'].endswith('app/Application.cpp')), entries[0])
    words = shlex.split(entry['command']) if 'command' in entry else entry['arguments']
    keep = []
    i = 1
    while i < len(words):
        w = words[i]
        if w in ('-o', '-c'):
            i += 2
            continue
        if w in ('-isystem', '-I', '-D', '-include'):
            keep += [w, words[i + 1]]
            i += 2
            continue
        if w.startswith(('-I', '-D', '-std=')):
            keep.append(w)
        i += 1
    return words[0], keep, entry['directory']


def weigh(compiler, flags, directory, header):
    stub = f'#include "{header}"\n'
    run = subprocess.run([compiler, *flags, '-x', 'c++', '-E', '-'], input=stub, capture_output=True,
                         text=True, cwd=directory)
    if run.returncode != 0:
        return None, run.stderr
    files = set(re.findall(r'^# \d+ "([^"]+)"', run.stdout, flags=re.M))
    brought = sorted(lib for lib, pattern in LIBRARIES.items()
                     if any(re.search(r'(^|/)(' + pattern + r')$', f) for f in files))
    return (run.stdout.count('\n'), brought), ''


def main():
    if len(sys.argv) < 3:
        print(__doc__ or 'usage: header_weight.py BUILD_DIR HEADER[=LIB,...] ...')
        return 2
    compiler, flags, directory = compiler_flags(sys.argv[1])
    failed = False
    for arg in sys.argv[2:]:
        header, _, forbidden = arg.partition('=')
        result, error = weigh(compiler, flags, directory, header)
        if result is None:
            failed = True
            print(f'error: {header} does not compile on its own:\n{error}')
            continue
        lines, brought = result
        print(f'{header}: {lines} lines; brings {", ".join(brought) or "none of " + "/".join(LIBRARIES)}')
        for lib in forbidden.split(',') if forbidden else []:
            if lib not in LIBRARIES:
                failed = True
                print(f'error: unknown library {lib} (known: {", ".join(LIBRARIES)})')
            elif lib in brought:
                failed = True
                print(f'error: {header} brings {lib}; forward-declare or move what its users need')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
