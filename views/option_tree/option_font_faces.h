// The face of the option trees' fonts. The trees ask for the Windows faces
// "Tahoma", else "MS Sans Serif", on a desktop whose texts are Western, and
// keep the desktop's own face for other scripts; each Windows face stands
// for the desktop faces of one table row, the first installed one used.
#pragma once

#include <functional>
#include <string>

namespace kelo::views::option_tree {

// Whether a face of that name is installed.
using FaceInstalled = std::function<bool(const std::string& face)>;

// The installed desktop face for a Windows face, empty when none is
// installed or the face is not in the table.
std::string DesktopFace(const std::string& windows_face, const FaceInstalled& installed);
// The face the trees use: for Western texts the first Windows face that
// has an installed desktop face, else (and for other scripts) desktop_face.
std::string TreeFace(bool western, const std::string& desktop_face, const FaceInstalled& installed);

}  // namespace kelo::views::option_tree
