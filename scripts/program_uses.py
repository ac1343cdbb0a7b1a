#!/usr/bin/python3
"""Where the tree starts outside programs: the program words of its C and
C++ sources, Python files, shell scripts and CMake files, each with the
file and line it stands on, and the names of what the build makes
(scripts/check_programs.py says which words count where)."""
import ast
import os
import re
import shutil

from shell_words import FUNCTION_DEFINITION, SHELL_BUILTINS, STANDARD_PATH, shell_commands

SKIPPED_FOLDERS = {"build", "node_modules", ".git", "__pycache__", ".cache"}

# Calls that hand a shell its command text, and calls that start a program
# with its arguments (the program is their first text).
SHELL_STARTERS = {"system", "popen", "RunCommand", "RunShell", "wxShell"}
PROGRAM_STARTERS = {
    "execl", "execlp", "execle", "execv", "execvp", "execvpe", "posix_spawn", "posix_spawnp", "Spawn",
    "SpawnProgram", "SpawnOther", "StartCompanion", "StartProgram", "wxExecute", "RunProgram",
}
COMMAND_VARIABLE = re.compile(r"(?:^|_)(?:command|cmd|shell|pipeline)(?:_line)?$", re.IGNORECASE)
# A literal that holds a line of Python (a script handed to `python3 -c`,
# pieced together from several literals) names no program.
PYTHON_CODE = re.compile(r"\bimport \w|\bprint\(|\bdef \w|\blambda\b|\bsys\.|\bopen\(|\.join\(|\bwith open|^\s*for \w+(,\w+)* in ")


class Use:
    def __init__(self, program, where):
        self.program = program
        self.where = where


# ---------------------------------------------------------------------------
# C and C++: string literals and the calls they stand in.

LITERAL = re.compile(r'(?:u8|u|U|L)?R"([^(\s]*)\(|(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'')
LINE_COMMENT = re.compile(r"//[^\n]*")
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.DOTALL)
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


def cxx_literals(source):
    """The string literals of a C or C++ text as (start, end, text), with
    comments left out."""
    literals = []
    i = 0
    n = len(source)
    while i < n:
        if source.startswith("//", i):
            end = source.find("\n", i)
            i = n if end < 0 else end
            continue
        if source.startswith("/*", i):
            end = source.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        if source[i] not in "\"'uULR":
            i += 1
            continue
        if i > 0 and (source[i - 1].isalnum() or source[i - 1] == "_") and source[i] != '"' and source[i] != "'":
            i += 1
            continue
        match = LITERAL.match(source, i)
        if not match:
            i += 1
            continue
        if match.group(0).startswith("'") or match.group(0).endswith("'"):
            i = match.end()
            continue
        if match.group(1) is not None:
            closing = ")" + match.group(1) + '"'
            end = source.find(closing, match.end())
            end = n if end < 0 else end
            literals.append((i, end + len(closing), source[match.end():end]))
            i = end + len(closing)
            continue
        literals.append((i, match.end(), unescape(match.group(2))))
        i = match.end()
    return literals


def matching_paren(source, open_index):
    depth = 0
    for j in range(open_index, len(source)):
        c = source[j]
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return j
    return len(source)


STARTER_CALL = re.compile(r"(?<!\w)(?:::|std::|\w+::)*(\w+)\s*\(")
# The start of a variable's value: `name = "…"`, `name += "…"`.
VARIABLE_START = re.compile(r"\b(\w+)\s*(\+?=)\s*(?:std::string\s*\(\s*)?$")


def top_level_arguments(text):
    """The text split at the commas outside parentheses and braces."""
    parts = [""]
    depth = 0
    for c in text:
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
        if c == "," and depth == 0:
            parts.append("")
        else:
            parts[-1] += c
    return parts


def blank_literals(source, literals):
    chars = list(source)
    for start, end, _ in literals:
        for j in range(start, end):
            if chars[j] != "\n":
                chars[j] = " "
    return "".join(chars)


COMMAND_LINE = re.compile(r"^\s*([a-z][\w.+-]*)\s+(?:-{1,2}[A-Za-z]|[^|&;]*(?:\|\s*[a-z]|&&|>\s*/))")


def command_line_program(text):
    """The program of a text that reads as a command line wherever it
    stands (a program of this machine followed by an option, or by a pipe,
    a list or a redirection), none for any other text: so commands handed
    around in variables and helpers are found as well, without taking a
    word of prose for a program."""
    match = COMMAND_LINE.match(text)
    if not match or PYTHON_CODE.search(text) or match.group(1) in SHELL_BUILTINS:
        return None
    return match.group(1) if shutil.which(match.group(1), path=STANDARD_PATH) else None


def cxx_uses(source, where_of):
    literals = cxx_literals(source)
    code = blank_literals(source, literals)
    code = BLOCK_COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), code)
    code = LINE_COMMENT.sub(lambda m: " " * len(m.group(0)), code)
    uses = []

    def literals_within(first, last):
        return [lit for lit in literals if first <= lit[0] < last]

    def begins_argument(start):
        before = code[:start].rstrip()
        return before.endswith(("(", "{", ","))

    def first_program_text(name, open_index, inside):
        """The literal that is a program starter's program: the first word
        of its first argument (or of that argument's list), of the second
        for posix_spawn, whose first is the place of the process id."""
        argument = 2 if name.startswith("posix_spawn") else 1
        for start, _, text in inside:
            parts = top_level_arguments(code[open_index + 1:start])
            if len(parts) == argument and parts[-1].strip() in ("", "{"):
                return start, text
        return None

    for match in STARTER_CALL.finditer(code):
        name = match.group(1)
        if name not in SHELL_STARTERS and name not in PROGRAM_STARTERS:
            continue
        open_index = match.end() - 1
        close = matching_paren(code, open_index)
        inside = literals_within(open_index, close)
        if name in PROGRAM_STARTERS:
            first = first_program_text(name, open_index, inside)
            if first and first[1].split() and not first[1].startswith("-"):
                uses.append(Use(first[1].split()[0], where_of(first[0])))
            continue
        first_argument_end = open_index + 1 + len(top_level_arguments(code[open_index + 1:close])[0])
        for index, (start, _, text) in enumerate(lit for lit in inside if lit[0] < first_argument_end):
            if PYTHON_CODE.search(text):
                continue
            for program in shell_commands(text, index == 0 and begins_argument(start)):
                uses.append(Use(program, where_of(start)))
    for index, (start, end, text) in enumerate(literals):
        program = command_line_program(text)
        if program is None and code[:start].rstrip().endswith("{") and index + 1 < len(literals):
            # {"program", "--option", …}: a program and its arguments.
            following = literals[index + 1]
            if code[end:following[0]].strip() == "," and following[2].startswith("-"):
                program = command_line_program(text + " " + following[2])
        if program is not None:
            uses.append(Use(program, where_of(start)))
    for start, _, text in literals:
        match = VARIABLE_START.search(code, max(0, start - 120), start)
        if not match or not COMMAND_VARIABLE.search(match.group(1)) or PYTHON_CODE.search(text):
            continue
        for program in shell_commands(text, match.group(2) != "+="):
            uses.append(Use(program, where_of(start)))
    return uses


# ---------------------------------------------------------------------------
# Python: subprocess and os calls, shutil.which.

PYTHON_SHELL_CALLS = {("os", "system"), ("os", "popen")}
PYTHON_PROGRAM_CALLS = {
    ("subprocess", name) for name in ("run", "Popen", "call", "check_call", "check_output", "getoutput",
                                      "getstatusoutput")
} | {("os", name) for name in ("execv", "execvp", "execvpe", "execl", "execlp", "spawnv", "spawnvp")} | {
    ("shutil", "which")}


def python_uses(source, where_of_line):
    try:
        tree = ast.parse(source)
    except SyntaxError:
        return []
    uses = []
    for node in ast.walk(tree):
        if isinstance(node, ast.Constant) and isinstance(node.value, str):
            program = command_line_program(node.value)
            if program is not None:
                uses.append(Use(program, where_of_line(node.lineno)))
        if not isinstance(node, ast.Call) or not isinstance(node.func, ast.Attribute) or not node.args:
            continue
        owner = node.func.value
        if not isinstance(owner, ast.Name):
            continue
        call = (owner.id, node.func.attr)
        first = node.args[0]
        shell = call in PYTHON_SHELL_CALLS or call in {("subprocess", "getoutput"), ("subprocess", "getstatusoutput")}
        shell = shell or any(k.arg == "shell" and isinstance(k.value, ast.Constant) and k.value.value for k in
                             node.keywords)
        if call not in PYTHON_SHELL_CALLS and call not in PYTHON_PROGRAM_CALLS:
            continue
        where = where_of_line(node.lineno)
        if isinstance(first, (ast.List, ast.Tuple)) and first.elts:
            head = first.elts[0]
            if isinstance(head, ast.Constant) and isinstance(head.value, str):
                uses.append(Use(head.value, where))
        elif isinstance(first, ast.Constant) and isinstance(first.value, str):
            if shell:
                uses.extend(Use(program, where) for program in shell_commands(first.value))
            elif first.value.split():
                uses.append(Use(first.value.split()[0], where))
    return uses


# ---------------------------------------------------------------------------
# CMake: COMMAND and find_program.

CMAKE_COMMAND = re.compile(r"\bCOMMAND\s+(\"[^\"]*\"|[^\s)]+)")
CMAKE_FIND_PROGRAM = re.compile(r"\bfind_program\s*\(\s*\w+\s+(?:NAMES\s+)?([\w.+-]+)")
CMAKE_TARGET = re.compile(r"^\s*(?:add_executable|kelo_add_\w+)\s*\(\s*([\w.+-]+)", re.MULTILINE)


def cmake_uses(source, where_of):
    uses = []
    for match in CMAKE_COMMAND.finditer(source):
        program = match.group(1).strip('"')
        if "${" in program or "$<" in program or program.startswith("@"):
            continue
        uses.append(Use(program, where_of(match.start())))
    for match in CMAKE_FIND_PROGRAM.finditer(source):
        uses.append(Use(match.group(1), where_of(match.start())))
    return uses


# ---------------------------------------------------------------------------
# The tree.

def tree_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(s for s in subfolders if s not in SKIPPED_FOLDERS)
        for name in sorted(files):
            yield os.path.join(folder, name)


def kind_of(path):
    name = os.path.basename(path)
    if name.endswith((".cpp", ".cc", ".h", ".hpp", ".c")):
        return "cxx"
    if name.endswith(".py"):
        return "python"
    if name.endswith(".sh") or path.endswith(os.path.join(".ci", "run")):
        return "shell"
    if name == "CMakeLists.txt" or name.endswith(".cmake"):
        return "cmake"
    return None


def line_locator(relative, source):
    line_starts = [0] + [m.end() for m in re.finditer("\n", source)]

    def where_of(offset):
        low, high = 0, len(line_starts)
        while low + 1 < high:
            middle = (low + high) // 2
            if line_starts[middle] <= offset:
                low = middle
            else:
                high = middle
        return f"{relative}:{low + 1}"

    return where_of


def collect(root):
    uses = []
    targets = set()
    # A script may call the functions of a script it sources.
    shell_functions = set()
    for path in tree_files(root):
        if kind_of(path) == "shell":
            with open(path, encoding="utf-8", errors="replace") as f:
                shell_functions.update(FUNCTION_DEFINITION.findall(f.read()))
    for path in tree_files(root):
        kind = kind_of(path)
        if kind is None:
            continue
        relative = os.path.relpath(path, root)
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                source = f.read()
        except OSError:
            continue
        where_of = line_locator(relative, source)
        if kind == "cxx":
            uses.extend(cxx_uses(source, where_of))
        elif kind == "python":
            uses.extend(python_uses(source, lambda line, relative=relative: f"{relative}:{line}"))
        elif kind == "shell":
            uses.extend(shell_uses(source, relative, shell_functions))
        elif kind == "cmake":
            uses.extend(cmake_uses(source, where_of))
            targets.update(CMAKE_TARGET.findall(source))
    return uses, targets


def shell_uses(source, relative, functions):
    # Each logical line's number is kept by parsing the text in one piece
    # and finding the word again.
    uses = []
    lines = source.split("\n")
    for program in shell_commands(source, functions=functions):
        line = next((i + 1 for i, text in enumerate(lines) if program in text), 1)
        uses.append(Use(program, f"{relative}:{line}"))
    return uses
