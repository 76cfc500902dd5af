#pragma once
// The name a first start gives the player's account (the local database's
// player, a server's new account): the login name of whoever runs the game.

#include <string>

// The login name: the password database's entry for the user, else $USER;
// empty when neither has one.
std::string loginName();
// A login name made into a player's name: cleaned as every name the game
// shows (control characters, broken UTF-8, at most kMaxNameBytes), blanks at
// the ends trimmed, a first letter a..z upper-cased; "Player" when nothing is
// left or when it would be the developer's name.
std::string playerNameFromLogin(const std::string& login);
// Whether a cleaned name reads as the developer's ("Dev" in any case, blanks
// around it ignored): only the developer's rows carry it.
bool isDevelopersName(const std::string& cleanedName);
