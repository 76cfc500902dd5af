// The program as text on the system clipboard: copy writes the current
// slot's program with its level line; paste checks the text against the
// level and its palette and loads it as one undoable edit, or the eater says
// in one line why not.
#include <SFML/Window/Clipboard.hpp>

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "language/program_refusal.hpp"
#include "language/program_text.hpp"
#include "localization/translation_table.hpp"
#include "play/level_scene.hpp"
#include "play/monster_final.hpp"

namespace {
// Far more than any program; a clipboard holding a book is not one.
constexpr size_t kMaxPastedBytes = 16 * 1024;
}  // namespace

void LevelScene::copyProgram() {
  if (running) return;
  const std::string text = printProgramText(played_->programHome(), board_->programRows());
  sf::Clipboard::setString(sf::String::fromUtf8(text.begin(), text.end()));
  final_->remark(translate("programCopied"), true);
}

void LevelScene::pasteProgram() {
  if (running) return;
  std::basic_string<sf::Uint8> utf8 = sf::Clipboard::getString().toUtf8();
  pasteText(std::string(utf8.begin(), utf8.end()));
}

bool LevelScene::pasteText(const std::string& text) {
  if (running) return false;
  ParsedProgram parsed;
  if (text.size() > kMaxPastedBytes)
    parsed.problem.error = ProgramTextError::NotAProgram;
  else
    parsed = checkProgramFor(text, played_->programHome(), definition.rows, definition.unlimitedKinds);
  if (!parsed.ok()) {
    final_->remark(refusalText(parsed.problem, played_->programHome()), false);
    return false;
  }
  if (game.pointer) game.pointer->letGo();
  releasePick();
  final_->clearRemark();
  board_->loadRows(parsed.rows);
  return true;
}
