// The standard library headers that most of the system's own sources read.
// Precompiled once per set of flags (kelo_use_library_pch) and put before
// every library and program source, so that each of them is not parsed
// anew. Only stable system headers belong here: a header of the project's
// own would hide a missing include, which a build without the precompiled
// header (KELO_LIBRARY_PCH=OFF) would then be the first to find.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
