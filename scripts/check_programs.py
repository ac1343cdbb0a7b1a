#!/usr/bin/python3
"""Lists every outside program that the programs, the tests, the test
scripts and the build start, and finds for each the Debian package of
scripts/packages.txt that brings it; exits non-zero naming each program for
which there is none, so that a fresh machine's set-up installs every tool.

Usage: check_programs.py [-v] [ROOT]   (ROOT defaults to the repository root;
-v prints every program with its package or reason)

Where a program is taken to be started, by the kind of file:
  - C and C++: the words in command position of the string literals within
    a call of a process starter (system, popen, the exec and posix_spawn
    families, RunCommand, Spawn, StartCompanion …), or that begin the value
    of a variable named as a command (command, cmd, script, shell …); the
    first literal of a starter that takes a program and its arguments;
  - Python: the first item of the list or the command text that subprocess
    and os calls are handed, and the name asked of shutil.which;
  - shell scripts (*.sh, .ci/run): every word in command position, the
    commands behind the wrappers that start them (env, xargs, timeout …);
  - CMake: the program after COMMAND and every program find_program asks for.

A program is accounted for when the package that owns its path on this
machine (dpkg -S, the path found on the standard PATH) is a line of
packages.txt or a package every Debian root has (Essential, or of priority
required: what a minimal root holds), when the build makes it (a target of
the tree's CMake files) or it is a file of the tree, or when
programs_without_package.txt gives it a line saying why it needs none.
"""
import ast
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGES = "scripts/packages.txt"
EXCEPTIONS = "scripts/programs_without_package.txt"
# Where a fresh machine's programs are, without this user's own folders.
STANDARD_PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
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

SHELL_KEYWORDS = {
    "if", "then", "else", "elif", "fi", "for", "while", "until", "do", "done", "case", "esac", "in",
    "function", "select", "!", "{", "}", "[[", "]]", "time", "coproc",
}
# Builtins of bash and dash: no program is started for them.
SHELL_BUILTINS = {
    ".", ":", "[", "alias", "bg", "bind", "break", "builtin", "caller", "cd", "command", "compgen",
    "complete", "continue", "declare", "dirs", "disown", "echo", "enable", "eval", "exec", "exit",
    "export", "false", "fc", "fg", "getopts", "hash", "help", "history", "jobs", "kill", "let",
    "local", "logout", "mapfile", "popd", "printf", "pushd", "pwd", "read", "readarray", "readonly",
    "return", "set", "shift", "shopt", "source", "suspend", "test", "times", "trap", "true", "type",
    "typeset", "ulimit", "umask", "unalias", "unset", "wait",
}
# Programs that start another: the words after their options are a command.
# The value is the options that take a value of their own.
WRAPPERS = {
    "env": {"-u", "--unset", "-C", "--chdir", "-S"},
    "sudo": {"-u", "-g", "-C"},
    "exec": {"-a"},
    "command": set(),
    "nice": {"-n"},
    "nohup": set(),
    "setsid": set(),
    "timeout": {"-s", "-k", "--signal", "--kill-after"},
    "taskset": {"-c", "--cpu-list"},
    "xargs": {"-n", "-I", "-P", "-d", "-L", "-s", "-E", "-a"},
    "xvfb-run": {"-s", "-n", "-f", "-e", "-p", "--server-args", "--server-num", "--auth-file",
                 "--error-file"},
    "dbus-run-session": {"--config-file", "--dbus-daemon"},
    "unshare": {"--map-user", "--map-group", "--propagation", "--setgroups"},
    "stdbuf": {"-i", "-o", "-e"},
    "ionice": {"-c", "-n", "-p"},
    "flock": {"-w", "-E", "--timeout", "--conflict-exit-code"},
    "runuser": {"-u", "-g"},
    "chroot": set(),
    "valgrind": set(),
    "heaptrack": {"-o"},
    "gdb": set(),
}
# Wrappers whose first word after the options is not yet the command.
WRAPPER_LEADING_WORDS = {"flock": 1, "timeout": 1, "taskset": 0, "chroot": 1}


class Use:
    def __init__(self, program, where):
        self.program = program
        self.where = where


# ---------------------------------------------------------------------------
# Shell text: words in command position.

def shell_tokens(text):
    """Words and operators of a shell text, quotes removed from the words,
    comments and here-document bodies left out. An operator is a tuple
    ('op', text); `$(` and a backtick count as an opening parenthesis."""
    tokens = []
    word = None
    quoted = False
    i = 0
    n = len(text)
    heredocs = []

    def end_word():
        nonlocal word, quoted
        if word is not None:
            tokens.append(("word", word, quoted))
        word = None
        quoted = False

    while i < n:
        c = text[i]
        if c == "\\" and i + 1 < n:
            if text[i + 1] == "\n":
                i += 2
                continue
            word = (word or "") + text[i + 1]
            i += 2
            continue
        if c == "'":
            end = text.find("'", i + 1)
            end = n if end < 0 else end
            word = (word or "") + text[i + 1:end]
            quoted = True
            i = end + 1
            continue
        if c == '"':
            j = i + 1
            chunk = []
            while j < n and text[j] != '"':
                if text[j] == "\\" and j + 1 < n:
                    chunk.append(text[j + 1])
                    j += 2
                    continue
                chunk.append(text[j])
                j += 1
            word = (word or "") + "".join(chunk)
            quoted = True
            i = j + 1
            continue
        if c == "$" and text.startswith("$((", i):
            end = text.find("))", i)
            word = (word or "") + "$0"
            i = n if end < 0 else end + 2
            continue
        if c == "$" and text.startswith("$(", i):
            end_word()
            tokens.append(("op", "("))
            i += 2
            continue
        if c == "$" and text.startswith("${", i):
            end = text.find("}", i)
            word = (word or "") + text[i:(n if end < 0 else end + 1)]
            i = n if end < 0 else end + 1
            continue
        if c == "`":
            end_word()
            tokens.append(("op", "("))
            i += 1
            continue
        if c == "#" and word is None:
            end = text.find("\n", i)
            i = n if end < 0 else end
            continue
        if c == "\n":
            end_word()
            tokens.append(("op", "\n"))
            i += 1
            for delimiter, strip in heredocs:
                while i < n:
                    end = text.find("\n", i)
                    line = text[i:(n if end < 0 else end)]
                    i = n if end < 0 else end + 1
                    if (line.lstrip("\t") if strip else line) == delimiter:
                        break
            heredocs = []
            continue
        if c in " \t\r":
            end_word()
            i += 1
            continue
        if c in "<>" and text.startswith("(", i + 1):
            end_word()
            tokens.append(("op", "("))
            i += 2
            continue
        if c == "(" and text.startswith("((", i) and word is None:
            end = text.find("))", i)
            i = n if end < 0 else end + 2
            continue
        if c in "<>":
            if word is not None and word.isdigit() and not quoted:
                word = None
            end_word()
            j = i
            while j < n and text[j] in "<>&-|":
                j += 1
            operator = text[i:j]
            i = j
            if operator.startswith("<<") and operator != "<<<":
                while i < n and text[i] in " \t":
                    i += 1
                j = i
                while j < n and text[j] not in " \t\n;|&<>":
                    j += 1
                delimiter = text[i:j].strip("'\"\\")
                heredocs.append((delimiter, operator.endswith("-")))
                i = j
                continue
            tokens.append(("op", "redirect"))
            continue
        if c in ";|&()":
            end_word()
            j = i + 1
            if c in ";|&" and j < n and text[j] == c:
                j += 1
            tokens.append(("op", text[i:j]))
            i = j
            continue
        word = (word or "") + c
        i += 1
    end_word()
    return tokens


ASSIGNMENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=")
OPTION_VALUE = re.compile(r"^[0-9][0-9.,:-]*[a-z]?$")


FUNCTION_DEFINITION = re.compile(r"^\s*(?:function\s+)?([A-Za-z_][\w-]*)\s*\(\s*\)", re.MULTILINE)


def shell_commands(text, start_in_command_position=True, functions=frozenset()):
    """The program words of a shell text, each as it stands (a name or a
    path). A text that begins in the middle of a command (a part of a
    command line pieced together) gives only the words after its first
    separator when start_in_command_position is false."""
    tokens = shell_tokens(text)
    functions = set(functions)
    for k, token in enumerate(tokens):
        if token[0] == "word" and k + 2 < len(tokens) and tokens[k + 1] == ("op", "(") and \
                tokens[k + 2] == ("op", ")"):
            functions.add(token[1])
        if token[0] == "word" and token[1] == "function" and k + 1 < len(tokens) and tokens[k + 1][0] == "word":
            functions.add(tokens[k + 1][1])
    programs = []
    at_command = start_in_command_position
    skip_redirect_target = False
    case_state = None  # None, "subject", "pattern"
    wrapper = None
    wrapper_values = 0
    wrapper_leading = 0
    after_variable = False
    in_test = False
    k = 0
    while k < len(tokens):
        token = tokens[k]
        k += 1
        if token[0] == "op":
            operator = token[1]
            if operator == "redirect":
                skip_redirect_target = True
                continue
            if case_state == "pattern" and operator == ")":
                case_state = "body"
                at_command = True
                continue
            if operator == ";;" and case_state == "body":
                case_state = "pattern"
                at_command = False
                continue
            if operator == "(" and k < len(tokens) and tokens[k] == ("op", ")"):
                k += 1  # a function's definition
                continue
            at_command = True
            wrapper = None
            after_variable = False
            continue
        value, quoted = token[1], token[2]
        if skip_redirect_target:
            skip_redirect_target = False
            continue
        if in_test:
            if value in ("]]", "]"):
                in_test = False
            continue
        if case_state == "subject":
            if value == "in":
                case_state = "pattern"
            continue
        if case_state == "pattern":
            if value == "esac":
                case_state = None
                at_command = False
            elif value.endswith(")"):
                case_state = "body"
                at_command = True
            continue
        if not at_command:
            continue
        if not quoted and value in SHELL_KEYWORDS:
            if value == "case":
                case_state = "subject"
                at_command = False
            elif value in ("for", "select"):
                at_command = False
            elif value == "esac":
                case_state = None
            elif value == "[[":
                in_test = True
            continue
        if not quoted and ASSIGNMENT.match(value):
            continue
        if wrapper is not None:
            if wrapper_values:
                wrapper_values -= 1
                continue
            if value.startswith("-"):
                if value in WRAPPERS[wrapper]:
                    wrapper_values = 1
                continue
            if wrapper == "timeout" and OPTION_VALUE.match(value) and wrapper_leading:
                wrapper_leading = 0
                continue
            if wrapper_leading:
                wrapper_leading -= 1
                continue
            if wrapper == "taskset" and OPTION_VALUE.match(value):
                continue
        if "$" in value and not value.startswith(("/", "./")):
            # A program named by a variable, or a prefix such as "$sudo":
            # the next word is taken when it is a program of this machine.
            after_variable = True
            continue
        if value == "[":
            in_test = True
            at_command = False
            continue
        if value in functions:
            at_command = False
            continue
        if after_variable and not shutil.which(value, path=STANDARD_PATH):
            at_command = False
            after_variable = False
            continue
        after_variable = False
        if value == "command":
            # `command -v X` asks for a program; `command X` starts one.
            programs_checked = [t[1] for t in tokens[k:k + 3] if t[0] == "word" and not t[1].startswith("-")]
            if programs_checked:
                programs.append(programs_checked[0])
            at_command = False
            continue
        if value in SHELL_BUILTINS and value != "exec":
            at_command = False
            continue
        if value == "exec" or value in WRAPPERS:
            if value != "exec":
                programs.append(value)
            wrapper = value
            wrapper_values = 0
            wrapper_leading = WRAPPER_LEADING_WORDS.get(value, 0)
            continue
        programs.append(value)
        at_command = False
        wrapper = None
    return programs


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


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.lstrip().startswith("#")]


def read_exceptions(path):
    """name -> reason, from lines `name<TAB or blanks>reason`."""
    reasons = {}
    for line in read_lines(path):
        parts = line.split(None, 1)
        reasons[parts[0]] = parts[1].strip() if len(parts) > 1 else ""
    return reasons


def plausible_program(name):
    """A word that can name a program: not an option, a variable, a
    placeholder or a text with blanks."""
    if not name or name.startswith(("-", "$", "%", "{", "<", "@")) or any(c in name for c in " \t\n*?=\"'`,"):
        return False
    return re.match(r"^[\w./+-]+$", name) is not None


def owners(paths):
    """path -> package for the paths dpkg knows."""
    found = {}
    if not paths or not shutil.which("dpkg"):
        return found
    result = subprocess.run(["dpkg", "-S", *sorted(paths)], capture_output=True, text=True, check=False)
    for line in result.stdout.splitlines():
        if ": " not in line:
            continue
        packages, path = line.split(": ", 1)
        if path in paths and "diversion" not in packages:
            found[path] = packages.split(",")[0].strip().split(":")[0]
    return found


def base_packages():
    """The packages every Debian root has: Essential ones and those of
    priority required, of those installed here."""
    result = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Essential} ${Priority}\\n"], capture_output=True,
                            text=True, check=False)
    base = set()
    for line in result.stdout.splitlines():
        parts = line.split()
        if len(parts) >= 2 and ("yes" in parts[1:2] or parts[-1] == "required"):
            base.add(parts[0])
    return base


def installed_with(listed):
    """The packages apt installs with the listed ones (their Depends and
    Pre-Depends, recommends left out as setup.sh leaves them), of what is
    installed here: the listed packages bring these too."""
    result = subprocess.run(["dpkg-query", "-W", "-f", "${Package}\t${Pre-Depends}, ${Depends}\t${Provides}\n"],
                            capture_output=True, text=True, check=False)
    depends = {}
    providers = {}
    for line in result.stdout.splitlines():
        package, needs, provides = (line.split("\t") + ["", ""])[:3]
        names = []
        for clause in needs.split(","):
            # Of alternatives ("a | b") each is taken: whichever is installed.
            names += [re.split(r"[\s(:]", choice.strip())[0] for choice in clause.split("|") if choice.strip()]
        depends[package] = names
        for provided in provides.split(","):
            if provided.strip():
                providers.setdefault(re.split(r"[\s(:]", provided.strip())[0], []).append(package)
    brought = set()
    pending = list(listed)
    while pending:
        package = pending.pop()
        if package in brought:
            continue
        brought.add(package)
        for name in depends.get(package, []):
            pending.extend([name] + providers.get(name, []))
    return brought


def candidate_paths(program):
    """The paths to ask dpkg about for a program: its path on the standard
    PATH (or as written, when it is absolute), the same under /bin and
    /usr/bin (the merged /usr), and the file its links end at."""
    found = program if program.startswith("/") else shutil.which(program, path=STANDARD_PATH)
    if not found or not os.path.exists(found):
        return []
    paths = [found]
    for a, b in (("/usr/bin/", "/bin/"), ("/bin/", "/usr/bin/"), ("/usr/sbin/", "/sbin/"), ("/sbin/", "/usr/sbin/")):
        if found.startswith(a):
            paths.append(b + found[len(a):])
    real = os.path.realpath(found)
    if real != found:
        paths.append(real)
        for a, b in (("/usr/bin/", "/bin/"), ("/bin/", "/usr/bin/")):
            if real.startswith(a):
                paths.append(b + real[len(a):])
    return paths


def in_tree(root, program, where):
    """A program that is a file of the tree (a script beside its caller or
    named from the root)."""
    if "/" not in program or (program.startswith("/") and not program.startswith(root + os.sep)):
        return False
    caller_folder = os.path.dirname(os.path.join(root, where.split(":")[0]))
    return any(os.path.exists(os.path.join(base, program.lstrip("./") if base == root else program))
               for base in (root, caller_folder))


def check(root, verbose=False, out=sys.stdout):
    uses, targets = collect(root)
    listed = set(read_lines(os.path.join(root, PACKAGES)))
    exceptions = read_exceptions(os.path.join(root, EXCEPTIONS))
    by_program = {}
    for use in uses:
        if plausible_program(use.program):
            by_program.setdefault(use.program, []).append(use.where)
    rows = []
    missing = []
    to_resolve = {}
    for program, wheres in sorted(by_program.items()):
        name = os.path.basename(program)
        if program in exceptions or name in exceptions:
            rows.append((program, "needs none: " + exceptions.get(program, exceptions.get(name, ""))))
        elif name in targets or name in SHELL_BUILTINS:
            rows.append((program, "made by the build" if name in targets else "a shell builtin"))
        elif in_tree(root, program, wheres[0]):
            rows.append((program, "a file of the tree"))
        else:
            to_resolve[program] = candidate_paths(program)
    owner_of = owners({path for paths in to_resolve.values() for path in paths})
    base = base_packages()
    brought = installed_with(listed)
    for program, paths in sorted(to_resolve.items()):
        package = next((owner_of[p] for p in paths if p in owner_of), None)
        where = by_program[program][0]
        if package is None:
            reason = f"{program} ({where}): no package of this machine brings it" + (
                f" ({paths[0]} belongs to none)" if paths else ", it is not on the standard PATH")
            missing.append(reason)
            rows.append((program, "MISSING: " + reason))
        elif package in listed:
            rows.append((program, f"package {package}"))
        elif package in base:
            rows.append((program, f"package {package}, in every Debian root"))
        elif package in brought:
            rows.append((program, f"package {package}, which a package of {PACKAGES} depends on"))
        else:
            reason = f"{program} ({where}): its package {package} is no line of {PACKAGES}"
            missing.append(reason)
            rows.append((program, "MISSING: " + reason))
    if verbose:
        width = max((len(program) for program, _ in rows), default=0)
        for program, what in rows:
            print(f"{program:<{width}}  {what}", file=out)
    for reason in missing:
        print(reason, file=out)
    return 1 if missing else 0


def main(argv):
    verbose = "-v" in argv
    rest = [a for a in argv if a != "-v"]
    root = os.path.abspath(rest[0]) if rest else os.path.dirname(HERE)
    return check(root, verbose)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
