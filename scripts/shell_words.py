#!/usr/bin/python3
"""The words of a shell text that stand in command position: a small
lexer (quotes, comments, here-documents, command substitution, arithmetic)
and a walker past assignments, keywords, redirections, case patterns,
tests and the wrappers that start another program. What a script, or a
command line that a program pieces together, would start
(scripts/check_programs.py)."""
import re
import shutil

# Where a fresh machine's programs are, without this user's own folders.
STANDARD_PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"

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
WRAPPER_LEADING_WORDS = {"flock": 1, "timeout": 1, "chroot": 1}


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


def defined_functions(tokens):
    names = set()
    for k, token in enumerate(tokens):
        if token[0] != "word":
            continue
        if tokens[k + 1:k + 3] == [("op", "("), ("op", ")")]:
            names.add(token[1])
        if token[1] == "function" and k + 1 < len(tokens) and tokens[k + 1][0] == "word":
            names.add(tokens[k + 1][1])
    return names


class CommandWalker:
    """Walks a shell text's tokens and keeps the words that stand in
    command position: after a separator, past assignments, keywords and
    redirections, and behind the wrappers that start another program."""

    def __init__(self, tokens, at_command, functions):
        self.tokens = tokens
        self.functions = set(functions) | defined_functions(tokens)
        self.programs = []
        self.at_command = at_command
        self.redirect_target = False
        self.case = None  # "subject", "pattern" or "body" inside a case
        self.in_test = False
        self.after_variable = False
        self.wrapper = None
        self.wrapper_values = 0
        self.wrapper_leading = 0

    def walk(self):
        k = 0
        while k < len(self.tokens):
            token = self.tokens[k]
            k += 1
            if token[0] == "op":
                if token[1] == "(" and k < len(self.tokens) and self.tokens[k] == ("op", ")"):
                    k += 1  # a function's definition
                    continue
                self.on_operator(token[1])
            else:
                self.on_word(token[1], token[2], self.tokens[k:k + 3])
        return self.programs

    def on_operator(self, operator):
        if operator == "redirect":
            self.redirect_target = True
            return
        if self.case == "pattern" and operator == ")":
            self.case = "body"
        elif operator == ";;" and self.case == "body":
            self.case = "pattern"
            self.at_command = False
            return
        self.at_command = True
        self.wrapper = None
        self.after_variable = False

    def on_word(self, value, quoted, following):
        if self.redirect_target:
            self.redirect_target = False
        elif self.in_test:
            self.in_test = value not in ("]]", "]")
        elif self.case == "subject":
            if value == "in":
                self.case = "pattern"
        elif self.case == "pattern":
            if value == "esac":
                self.case = None
                self.at_command = False
            elif value.endswith(")"):
                self.case = "body"
                self.at_command = True
        elif self.at_command:
            self.on_command_word(value, quoted, following)

    def on_command_word(self, value, quoted, following):
        if not quoted and value in SHELL_KEYWORDS:
            self.on_keyword(value)
            return
        if not quoted and ASSIGNMENT.match(value):
            return
        if self.wrapper is not None and self.is_wrapper_option(value):
            return
        if "$" in value and not value.startswith(("/", "./")):
            # A program named by a variable, or a prefix such as "$sudo":
            # the next word is taken when it is a program of this machine.
            self.after_variable = True
            return
        if value == "[":
            self.in_test = True
            self.at_command = False
            return
        after_variable, self.after_variable = self.after_variable, False
        if value in self.functions or (after_variable and not shutil.which(value, path=STANDARD_PATH)):
            self.at_command = False
            return
        if value == "command":
            # `command -v X` asks for a program; `command X` starts one.
            asked = [t[1] for t in following if t[0] == "word" and not t[1].startswith("-")]
            self.programs.extend(asked[:1])
            self.at_command = False
            return
        if value in SHELL_BUILTINS and value != "exec":
            self.at_command = False
            return
        if value == "exec" or value in WRAPPERS:
            if value != "exec":
                self.programs.append(value)
            self.wrapper = value
            self.wrapper_values = 0
            self.wrapper_leading = WRAPPER_LEADING_WORDS.get(value, 0)
            return
        self.programs.append(value)
        self.at_command = False
        self.wrapper = None

    def on_keyword(self, value):
        if value == "case":
            self.case = "subject"
            self.at_command = False
        elif value in ("for", "select"):
            self.at_command = False
        elif value == "esac":
            self.case = None
        elif value == "[[":
            self.in_test = True

    def is_wrapper_option(self, value):
        """Whether the word is an option of the wrapper, its value, or a
        word the wrapper takes before its command (flock's lock file)."""
        if self.wrapper_values:
            self.wrapper_values -= 1
            return True
        if value.startswith("-"):
            if value in WRAPPERS[self.wrapper]:
                self.wrapper_values = 1
            return True
        if self.wrapper_leading:
            self.wrapper_leading -= 1
            return True
        return self.wrapper == "taskset" and OPTION_VALUE.match(value) is not None


def shell_commands(text, start_in_command_position=True, functions=frozenset()):
    """The program words of a shell text, each as it stands (a name or a
    path). A text that begins in the middle of a command (a part of a
    command line pieced together) gives only the words after its first
    separator when start_in_command_position is false. The names of
    `functions` (and those the text defines) are no programs."""
    return CommandWalker(shell_tokens(text), start_in_command_position, functions).walk()
