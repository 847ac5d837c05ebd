#pragma once

#include <filesystem>
#include <functional>

// The unprivileged user and group a check runs as when the tests run as root
// (nobody and nogroup on Debian).
inline constexpr unsigned kNobody = 65534;

// Runs `body` in a child process and returns whether it returned true. As
// root, who may write any file and folder, the child first becomes the user
// and group kNobody, so that permission checks apply to it; as any other user
// it stays who it is. The body's expectations are reported by the child, but
// mark the test failed in the child only: the parent knows of the body's
// result only what it returns (!testing::Test::HasFailure(), say).
bool RunAsNobody(const std::function<bool()>& body);

// Gives `path` to the user and group kNobody when running as root; does
// nothing otherwise (the file is the current user's already).
void GiveToNobody(const std::filesystem::path& path);
