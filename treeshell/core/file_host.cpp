/*
 * Backs noFiles() with one shared, stateless host whose two methods fail at once: `text` stays as
 * it was and `content` is never called.
 */
#include "treeshell/core/file_host.h"

namespace treeshell {
namespace {

class NoFiles final : public FileHost {
public:
    std::optional<std::string> readFile(const std::string& /*path*/, std::string& /*text*/) override {
        return "no files here";
    }
    std::optional<std::string> replaceFile(const std::string& /*path*/, const FileContent& /*content*/) override {
        return "no files here";
    }
};

}  // namespace

FileHost& noFiles() {
    static NoFiles host;
    return host;
}

}  // namespace treeshell
