// Packs the XML sources of a word-processing template (a folder holding [Content_Types].xml, _rels/, word/, ...)
// into the template file, a zip package: [Content_Types].xml first, the other files in sorted order.
//   tablinor-mkdotx <source folder> <target file>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Gathers every regular file below the source folder as a slash-separated relative name, sorts the
// names, and adds each one to a zip built under "<target>.part". The target only appears, by
// rename, once the archive has been fully written.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tablinor-mkdotx <source folder> <target file>\n");
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path target = argv[2];
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(source))
        if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), source).generic_string());
    // Example: a = "word/x", b = "[Content_Types].xml" gives aTypes false and bTypes true, so the
    // result is false and b sorts first; two ordinary names compare plainly.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const bool aTypes = a == "[Content_Types].xml", bTypes = b == "[Content_Types].xml";
        return aTypes != bTypes ? aTypes : a < b;
    });

    fs::create_directories(target.parent_path());
    const fs::path temporary = target.string() + ".part";
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        std::fprintf(stderr, "tablinor-mkdotx: cannot create %s\n", temporary.c_str());
        return 1;
    }
    std::vector<std::string> contents;
    // The buffer sources keep pointers into these strings until zip_close, so reserving stops a
    // reallocation from moving short strings' data.
    contents.reserve(names.size());
    for (const std::string& name : names) {
        std::ifstream in(source / name, std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        zip_source_t* data = zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0);
        if (!data || zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
            std::fprintf(stderr, "tablinor-mkdotx: cannot add %s: %s\n", name.c_str(), zip_strerror(archive));
            // A source that zip_file_add rejected is still ours to free.
            if (data) zip_source_free(data);
            zip_discard(archive);
            return 1;
        }
    }
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "tablinor-mkdotx: cannot write %s: %s\n", temporary.c_str(), zip_strerror(archive));
        // A failed zip_close leaves the archive open, so it must still be discarded.
        zip_discard(archive);
        return 1;
    }
    fs::rename(temporary, target);
    return 0;
}
