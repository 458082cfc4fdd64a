// The four yes/no questions of the seven-column solitaires, asked in a small
// modal window that speaks its question 300 ms after it shows and is
// answered with Y or N (Enter answers no; Escape answers nothing).
#pragma once

#include <QString>

namespace korvane {
class ShellWindow;
}

namespace korvane::klondike {

enum class Question;
enum class Answer;

QString QuestionTitle(Question q);
QString QuestionText(Question q);

Answer AskSpokenQuestion(ShellWindow& window, Question q);

}  // namespace korvane::klondike
