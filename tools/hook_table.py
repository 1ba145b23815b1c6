#!/usr/bin/env python3
# Checks game/Scene/README.md's list of hooks against the code.
# Usage: tools/hook_table.py [GAME_DIR] [--readme README] [-v]
#   A hook is a public std::function member (or a member of a std::function alias) of a class
#   or struct in a header under GAME_DIR outside Scene/. Each one must have a row of the table
#   whose Owner cell names its class (or a class it is nested in) and whose Hook cell names it,
#   or be named as `Class::hook` elsewhere in the README (the callbacks handed over per call);
#   each name in the table's Hook column must still be a name in the game's code. Exits 1
#   otherwise.
#   -v  lists the hooks found and where they are declared
import os
import re
import sys

FUNCTION = 'std::function<'


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', ' ', text, flags=re.S)
    return re.sub(r'//[^\n]*', ' ', text)


def skip_angles(text, start):
    """Index just past the '>' that closes the '<' at text[start - 1]."""
    depth = 1
    i = start
    while i < len(text) and depth:
        if text[i] == '<':
            depth += 1
        elif text[i] == '>':
            depth -= 1
        i += 1
    return i


def starts_statement(text, at):
    """Whether the declaration at text[at] begins a statement (not a parameter or a template argument)."""
    before = text[:at].rstrip()
    return not before or before[-1] in ';{}:'


def scopes(text, positions):
    """For each position, the enclosing classes (outermost first) and whether the innermost
    scope is a class with public access there; None when the innermost scope is not a class."""
    wanted = sorted(set(positions))
    found = {}
    stack = []  # (class name or None, access)
    statement_start = 0
    k = 0
    for i, c in enumerate(text):
        while k < len(wanted) and wanted[k] == i:
            if stack and stack[-1][0] is not None:
                found[i] = ([name for name, _ in stack if name], stack[-1][1] == 'public')
            else:
                found[i] = None
            k += 1
        if c == '{':
            head = text[statement_start:i]
            m = re.search(r'(?<!enum )\b(class|struct)\s+(\w+)[^;{()]*$', head)
            if m and not re.search(r'\benum\s+(class|struct)\s+\w+[^;{()]*$', head):
                stack.append((m.group(2), 'public' if m.group(1) == 'struct' else 'private'))
            else:
                stack.append((None, None))
            statement_start = i + 1
        elif c == '}':
            if stack:
                stack.pop()
            statement_start = i + 1
        elif c == ';':
            statement_start = i + 1
        elif c == ':' and stack and stack[-1][0] is not None:
            m = re.search(r'\b(public|private|protected)\s*$', text[statement_start:i])
            if m and text[i + 1:i + 2] != ':' and text[i - 1:i] != ':':
                stack[-1] = (stack[-1][0], m.group(1))
                statement_start = i + 1
    return found


def headers(root):
    for directory, _, files in os.walk(root):
        rel = os.path.relpath(directory, root)
        if rel.split(os.sep)[0] == 'Scene':
            continue
        for name in sorted(files):
            if name.endswith('.h'):
                path = os.path.join(directory, name)
                with open(path, encoding='utf-8') as f:
                    yield os.path.relpath(path, root), strip_comments(f.read())


def find_hooks(root):
    """{(owner path, name): header} of every public std::function member."""
    sources = list(headers(root))
    aliases = set()
    for _, text in sources:
        aliases.update(re.findall(r'\busing\s+(\w+)\s*=\s*std::function<', text))
    hooks = {}
    member = re.compile(r'\s*(\w+)\s*(?:;|=|\{)')
    for path, text in sources:
        candidates = []
        for m in re.finditer(re.escape(FUNCTION), text):
            d = member.match(text, skip_angles(text, m.end()))
            if d and starts_statement(text, m.start()):
                candidates.append((m.start(), d.group(1)))
        for alias in aliases:
            for m in re.finditer(r'\b' + alias + r'\s+(\w+)\s*(?:;|=|\{)', text):
                if starts_statement(text, m.start()):
                    candidates.append((m.start(), m.group(1)))
        where = scopes(text, [at for at, _ in candidates])
        for at, name in candidates:
            if where[at] is not None and where[at][1]:
                hooks[('::'.join(where[at][0]), name)] = path
    return hooks


def table_rows(readme):
    """(owner words, hook names) of each row of the hook table."""
    rows = []
    for line in readme.splitlines():
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if not line.startswith('|') or len(cells) < 3 or cells[0] in ('Owner', '---'):
            continue
        owners = set()
        for word in re.findall(r'`([\w:]+)`', cells[0]):
            owners.update(word.split('::'))
        rows.append((owners, set(re.findall(r'`(\w+)`', cells[1]))))
    return rows


def listed(owner, name, rows, readme):
    classes = owner.split('::')
    if any(name in names and owners.intersection(classes) for owners, names in rows):
        return True
    # Named with its class outside the table (the callbacks handed over per call).
    return any('`' + '::'.join(classes[i:] + [name]) + '`' in readme for i in range(len(classes)))


def code_words(root):
    words = set()
    for directory, _, files in os.walk(root):
        for name in files:
            if name.endswith(('.h', '.cpp')):
                with open(os.path.join(directory, name), encoding='utf-8') as f:
                    words.update(re.findall(r'\w+', strip_comments(f.read())))
    return words


def main():
    args = sys.argv[1:]
    verbose = '-v' in args
    readme_path = None
    if '--readme' in args:
        readme_path = args[args.index('--readme') + 1]
    positional = [a for i, a in enumerate(args)
                  if not a.startswith('-') and (i == 0 or args[i - 1] != '--readme')]
    root = positional[0] if positional else 'game'
    readme_path = readme_path or os.path.join(root, 'Scene', 'README.md')
    with open(readme_path, encoding='utf-8') as f:
        readme = f.read()

    hooks = find_hooks(root)
    rows = table_rows(readme)
    print(f'hooks={len(hooks)}')
    if verbose:
        for owner, name in sorted(hooks):
            print(f'  {owner}::{name} ({hooks[(owner, name)]})')
    failed = False
    for owner, name in sorted(hooks):
        if not listed(owner, name, rows, readme):
            failed = True
            print(f'error: {owner}::{name} ({hooks[(owner, name)]}) is a hook {readme_path} does not list')
    words = code_words(root)
    for name in sorted(set().union(*(names for _, names in rows))):
        if name not in words:
            failed = True
            print(f'error: {readme_path} lists {name}, which the game no longer has')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
