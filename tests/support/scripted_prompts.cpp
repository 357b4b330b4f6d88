/*
 * Answers the program's prompts from a queue of steps written in advance. The expect methods push
 * steps onto the back of that queue and return the object, so calls can be chained. Each prompt
 * method goes through take, which records what was shown, pops the front step and checks its kind.
 * The question method also checks that the scripted answer is one of the buttons offered. File and
 * print prompts then return the step's path or confirm flag.
 */
#include "support/scripted_prompts.h"

#include <QTest>

namespace vantrel::testing {

// Any value outside the listed kinds gives "?".
const char* kindName(PromptKind kind) {
    switch (kind) {
    case PromptKind::Warning:
        return "warning";
    case PromptKind::Error:
        return "error";
    case PromptKind::Information:
        return "information";
    case PromptKind::Question:
        return "question";
    case PromptKind::WarningQuestion:
        return "warning question";
    case PromptKind::OpenFile:
        return "open-file dialog";
    case PromptKind::SaveFile:
        return "save-file dialog";
    case PromptKind::Folder:
        return "folder dialog";
    case PromptKind::Print:
        return "print dialog";
    case PromptKind::PrinterSetup:
        return "printer set-up dialog";
    }
    return "?";
}

ScriptedPrompts& ScriptedPrompts::expect(PromptKind kind, platform::Answer answer) {
    // A message step carries no path and is not confirmed; only the answer matters.
    script_.push_back({kind, answer, std::nullopt, false});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectFile(PromptKind kind, std::optional<QString> path) {
    // The answer is left at Ok; a nullopt path is what means cancelled.
    script_.push_back({kind, platform::Answer::Ok, std::move(path), false});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectPrint(PromptKind kind, bool confirm) {
    script_.push_back({kind, platform::Answer::Ok, std::nullopt, confirm});
    return *this;
}

QList<QString> ScriptedPrompts::texts() const {
    // Texts come in the order shown; print dialogs add empty strings.
    QList<QString> result;
    for (const Shown& s : shown)
        result << s.text;
    return result;
}

ScriptedPrompts::Step ScriptedPrompts::take(PromptKind kind, const QString& text,
                                            const platform::FileDialogRequest& request,
                                            platform::QuestionButtons buttons) {
    // Recorded before any check, so even an unexpected prompt appears in shown.
    shown.append({kind, text, request, buttons});
    if (script_.empty()) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("unexpected %1: %2").arg(QLatin1String(kindName(kind)), text)),
            __FILE__, __LINE__);
        // The test has failed, but the program still gets an answer: Cancel, no path, not
        // confirmed.
        return {kind, platform::Answer::Cancel, std::nullopt, false};
    }
    Step step = script_.front();
    script_.pop_front();
    // A kind mismatch fails but the step is still used up and returned, so the later steps keep
    // their places.
    if (step.kind != kind) {
        QTest::qFail(qPrintable(QStringLiteral("expected a %1, got a %2: %3")
                                    .arg(QLatin1String(kindName(step.kind)),
                                         QLatin1String(kindName(kind)), text)),
                     __FILE__, __LINE__);
    }
    return step;
}

void ScriptedPrompts::warning(const QString& text) {
    take(PromptKind::Warning, text);
}
void ScriptedPrompts::error(const QString& text) {
    take(PromptKind::Error, text);
}
void ScriptedPrompts::information(const QString& text) {
    take(PromptKind::Information, text);
}

platform::Answer ScriptedPrompts::question(const QString& text, platform::QuestionButtons buttons,
                                           platform::QuestionKind kind) {
    // A warning question is matched as WarningQuestion, so the script must name that kind.
    const PromptKind shownKind = kind == platform::QuestionKind::Warning
                                     ? PromptKind::WarningQuestion
                                     : PromptKind::Question;
    const platform::Answer answer = take(shownKind, text, {}, buttons).answer;
    // A scripted answer must be one of the buttons the question offers.
    const bool readOnlyQuestion = buttons == platform::QuestionButtons::ReadOnlyCancel;
    // For example, ReadOnlyCancel buttons with a scripted Yes fail, and YesNo buttons with a
    // scripted ReadOnly fail; any other answer passes for buttons other than ReadOnlyCancel.
    const bool offered = readOnlyQuestion ? answer == platform::Answer::ReadOnly ||
                                                answer == platform::Answer::Cancel
                                          : answer != platform::Answer::ReadOnly;
    if (!offered)
        QTest::qFail(
            qPrintable(QStringLiteral("the scripted answer is not a button of: %1").arg(text)),
            __FILE__, __LINE__);
    return answer;
}

std::optional<QString> ScriptedPrompts::openFile(const platform::FileDialogRequest& request) {
    // A file dialog's title stands as its text in shown and in failure messages.
    return take(PromptKind::OpenFile, request.title, request).path;
}

std::optional<QString> ScriptedPrompts::saveFile(const platform::FileDialogRequest& request) {
    return take(PromptKind::SaveFile, request.title, request).path;
}

std::optional<QString> ScriptedPrompts::chooseFolder(const QString& title, const QString& start) {
    // A request is built so the recorded entry keeps both the title and the starting folder.
    platform::FileDialogRequest request;
    request.title = title;
    request.initialPath = start;
    return take(PromptKind::Folder, title, request).path;
}

bool ScriptedPrompts::printDialog(QPrinter&) {
    // Print prompts have no text, and the printer is left untouched; only the scripted confirm
    // flag is returned.
    return take(PromptKind::Print, QString()).confirm;
}
bool ScriptedPrompts::printerSetup(QPrinter&) {
    return take(PromptKind::PrinterSetup, QString()).confirm;
}

} // namespace vantrel::testing
