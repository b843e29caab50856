#pragma once

#include <QString>

// The rules that map the face names the program asks for ("KaiXinSong", "楷体", "宋体",
// "Tahoma") to installed faces. They travel with the program, in its folder, and are added to
// the process's own fontconfig configuration at start, so that every user and every HOME gets
// the same faces.
// Threading: call from the thread that creates the application, before the first font is
// resolved; faces already resolved keep what they resolved to.
namespace FontRules {

// Where the program keeps its rules: programFolder (ending in "/") + "fontconfig/qingwu.conf".
QString pathIn(const QString& programFolder);

// Adds the rules of one fontconfig file to the current configuration. Loading the same file a
// second time in a process does nothing. False when the file is missing or fontconfig refuses
// it; the configuration is then as before and missing faces fall back to the system's choice.
bool load(const QString& path);

} // namespace FontRules
