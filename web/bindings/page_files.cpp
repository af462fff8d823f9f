/*
 * Backs file commands with memory: a read copies out the bytes last handed to give(), whatever
 * path is asked for, and a replace queues a named result in written_.
 */
#include "web/bindings/page_files.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "web/bindings/page_session.h"

namespace page {
namespace {

std::string reason(int error) {
    return std::strerror(error);  // NOLINT(concurrency-mt-unsafe): single-threaded
}

}  // namespace

std::optional<std::string> PageFiles::readFile(const std::string& /*path*/, std::string& text) {
    // give() sets given_ even for an oversized file, so such a file passes this test and is
    // refused by the next one.
    if (!given_) {
        return std::string("no file was given for it");
    }
    if (oversized_) {
        return std::string("larger than 16 MiB, too large to load");
    }
    text += *given_;
    return std::nullopt;
}

std::optional<std::string> PageFiles::replaceFile(const std::string& path, const treeshell::FileContent& content) {
    if (path.empty()) {
        return reason(ENOENT);
    }
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so "a.txt" stays whole; "x/a.txt"
    // gives "a.txt" and "x/" gives an empty name.
    const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..") {
        return reason(EISDIR);
    }
    PageStream stream;
    content(stream.file());
    // Must come before take(), which ends the whole call on a lost write; here the command just
    // fails and written_ is unchanged.
    if (stream.failed()) {
        return reason(ENOMEM);
    }
    written_.push_back({.name = std::string(name), .bytes = stream.take()});
    return std::nullopt;
}

void PageFiles::give(std::string bytes, bool oversized) {
    given_ = std::move(bytes);
    oversized_ = oversized;
}

void PageFiles::forgetGiven() {
    given_.reset();
    oversized_ = false;
}

}  // namespace page
