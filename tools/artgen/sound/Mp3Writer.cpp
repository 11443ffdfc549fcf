/*
 * Turns a rendered mono buffer into MP3 bytes in memory, and separately puts bytes on disk under
 * their final name in one step. Encoding keeps a fixed order: settings, samples, flush, then the
 * length tag over the first frame. Failures come back as results with a message for the caller to
 * check.
 */
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace soundgen {

engine::Result<std::string> encodeMp3(const Buffer& buffer, int kbps) {
    // The deleter closes the encoder on each return below, errors included.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) return engine::fail("cannot start the MP3 encoder");
    // Equal input and output rates avoid resampling. The settings must be in place before
    // lame_init_params.
    lame_set_in_samplerate(lame.get(), kRate);
    lame_set_out_samplerate(lame.get(), kRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) return engine::fail("MP3 encoder refused its settings");

    const int count = static_cast<int>(buffer.samples.size());
    // Worst case from the encoder's documentation: 1.25 * samples + 7200.
    std::vector<unsigned char> out(static_cast<size_t>(count) * 5 / 4 + 7200);
    const int written = lame_encode_buffer_ieee_float(lame.get(), buffer.samples.data(), buffer.samples.data(),
                                                      count, out.data(), static_cast<int>(out.size()));
    if (written < 0) return engine::fail("MP3 encoding failed (code " + std::to_string(written) + ")");
    // Copied out now because the flush and the tag reuse the same output buffer.
    std::string bytes(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written));
    const int flushed = lame_encode_flush(lame.get(), out.data(), static_cast<int>(out.size()));
    if (flushed < 0) return engine::fail("MP3 encoder flush failed (code " + std::to_string(flushed) + ")");
    bytes.append(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(flushed));

    // The encoder left an empty first frame for this tag; fill it in now that the length is known.
    const size_t tagSize = lame_get_lametag_frame(lame.get(), out.data(), out.size());
    // A size above out.size() means the tag did not fit; the last test keeps the replacement
    // within the encoded bytes.
    if (tagSize == 0 || tagSize > out.size() || tagSize > bytes.size())
        return engine::fail("MP3 encoder produced no length tag");
    bytes.replace(0, tagSize, reinterpret_cast<const char*>(out.data()), tagSize);
    return bytes;
}

engine::Status writeFileAtomically(const std::string& path, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) return engine::fail(path + ": cannot create the folder: " + error.message());
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing first pushes out buffered bytes, so a full disk shows up in the check below,
        // before the rename can replace a good file.
        file.close();
        if (!file) {
            std::filesystem::remove(temporary, error);
            return engine::fail(path + ": cannot write the file");
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) return engine::fail(path + ": cannot move the file into place: " + error.message());
    return engine::success();
}

}  // namespace soundgen
