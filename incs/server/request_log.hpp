#pragma once
// The server's log: one line per request. What a client sent is written with
// every byte outside printable ASCII as %XX, so that no request can start a
// line of its own in the log or send escape codes to a terminal that shows it.

#include <string>

std::string loggableText(const std::string& text);
// "METHOD PATH STATUS" for one request.
std::string requestLogLine(const std::string& method, const std::string& path, int status);
