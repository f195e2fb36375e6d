/*
 * Stands in for UserDialogs in the tests. Each dialog call is logged in a public vector and
 * answered from the front of its own queue, which a test fills beforehand. An empty queue gives
 * the type's default: no files, no colour, no text. Message boxes instead fall back by their kind,
 * and a Yes/No question nobody queued an answer for fails the test.
 */
#pragma once
// Dialogs answered by a script: each message box is recorded, and answered by
// the next queued answer (Ok for an OK box when nothing is queued).
#include "base/user_dialogs.h"

#include <deque>
#include <gtest/gtest.h>

namespace mtv::test {

struct ShownMessage {
    std::string caption;
    std::string text;
    MessageButtons buttons;
};

struct TextRequest {
    std::string caption;
    std::string prompt;
    std::string initial;
};

class ScriptedDialogs : public UserDialogs {
public:
    std::vector<ShownMessage> shown;
    std::deque<MessageAnswer> answers;
    std::deque<std::vector<std::string>> files;
    std::deque<std::optional<ColourValue>> colours;
    std::deque<std::optional<std::string>> texts;
    std::vector<OpenFileRequest> fileRequests;
    std::vector<TextRequest> textRequests;

    MessageAnswer message(const std::string& caption, const std::string& text,
                          MessageButtons buttons) override {
        shown.push_back({caption, text, buttons});
        if (answers.empty()) {
            if (buttons == MessageButtons::YesNo) ADD_FAILURE() << "unexpected question: " << text;
            // With no queued answer, an OK box returns Ok and every other kind of box returns No.
            return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        }
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> chooseFilesToOpen(const OpenFileRequest& request) override {
        fileRequests.push_back(request);
        return pop(files);
    }
    // The initial colour is ignored and nothing is logged.
    std::optional<ColourValue> chooseColour(ColourValue) override { return pop(colours); }
    std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override {
        textRequests.push_back({caption, prompt, initial});
        return pop(texts);
    }

    // Only the texts, in the order shown, for comparing with a list of expected messages.
    std::vector<std::string> texts_shown() const {
        std::vector<std::string> all;
        for (const auto& m : shown) all.push_back(m.text);
        return all;
    }

private:
    template <typename T>
    static T pop(std::deque<T>& queue) {
        // An empty queue yields a value-initialised T, that is an empty list or an empty optional.
        if (queue.empty()) return T{};
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};

}  // namespace mtv::test
