// Test support: a presenter that answers questions and choosers from a script
// (No and nothing once it runs out) and keeps every box and request it was
// shown. It is installed for its lifetime.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/os/presenter.h"

namespace vintrel::testing {

class ScriptedPresenter : public vintrel::os::Presenter_i {
public:
    ScriptedPresenter() { vintrel::os::setPresenter(this); }
    ~ScriptedPresenter() override { vintrel::os::setPresenter(nullptr); }
    void showError(const std::string& caption, const std::string& text) override {
        errors.push_back(caption + "|" + text);
    }
    bool askYesNo(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + "|" + text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::string choosePath(const vintrel::os::ChooserRequest& request) override {
        requests.push_back(request);
        if (choices.empty()) return {};
        std::string next = choices.front();
        choices.pop_front();
        return next;
    }

    std::deque<bool> answers;
    std::deque<std::string> choices;  // "" cancels
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    std::vector<vintrel::os::ChooserRequest> requests;
};

}  // namespace vintrel::testing
