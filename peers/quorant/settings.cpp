/*
 * Turns the "Quorant" section of the profile file into a Settings value. The words for start,
 * connection, answer and script behaviour come in as text with a default and are matched without
 * regard to case; a word that is not recognised leaves the same choice as a missing key. Nothing
 * is kept between calls, so a changed file shows only in a new read_settings().
 */
#include "settings.h"

#include "quorant.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace quorant {
namespace {

std::string setting(const char* key, const char* fallback) {
    // Room for 255 characters and the terminator; a longer value is cut.
    char value[256];
    GetPrivateProfileString("Quorant", key, fallback, value, sizeof value, QUORANT_SETTINGS_FILE);
    return value;
}

// Lengths count too: "lately" is not "late". The casts keep tolower defined for negative chars.
bool is(const std::string& value, std::string_view word) {
    return std::equal(value.begin(), value.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

Settings read_settings() {
    Settings settings;
    settings.start_late = is(setting("Start", "now"), "late");
    settings.refuse_conversations = is(setting("Connect", "accept"), "refuse");
    const std::string answer = setting("Answer", "now");
    settings.answer = is(answer, "late")    ? Settings::Answer::late
                      : is(answer, "never") ? Settings::Answer::never
                                            : Settings::Answer::now;
    const std::string scripts = setting("Scripts", "run");
    settings.scripts = is(scripts, "refuse") ? Settings::Scripts::refuse
                       : is(scripts, "busy") ? Settings::Scripts::busy
                                             : Settings::Scripts::run;
    settings.error_number = setting("ErrorNumber", "0");
    settings.quit_after = GetPrivateProfileInt("Quorant", "QuitAfter", 0, QUORANT_SETTINGS_FILE);
    return settings;
}

} // namespace quorant
