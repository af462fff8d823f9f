#include "treeshell/core/file_host.h"

#include "treeshell/core/texts.h"

namespace treeshell {
namespace {

// Fails every read and replacement with the catalog's "no files here" in
// its language.
class NoFiles final : public FileHost {
public:
    explicit NoFiles(Language language) : language_(language) {}

    std::optional<std::string> readFile(const std::string& /*path*/, std::string& /*text*/) override {
        return std::string(text(TextKey::message_no_files, language_));
    }
    std::optional<std::string> replaceFile(const std::string& /*path*/, const FileContent& /*content*/) override {
        return std::string(text(TextKey::message_no_files, language_));
    }

private:
    Language language_;
};

}  // namespace

FileHost& noFiles(Language language) {
    static NoFiles english(Language::kEnglish);
    static NoFiles german(Language::kGerman);
    return language == Language::kGerman ? german : english;
}

}  // namespace treeshell
