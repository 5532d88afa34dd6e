/*
 * Checks that KindOfFailure sorts the exception of a failed write by the error code it carries,
 * and not by its message.
 */
#include <cerrno>
#include <filesystem>
#include <ios>
#include <system_error>

#include <gtest/gtest.h>

#include "framework/util/FileUtil.h"

namespace loam {
namespace {

using FileUtil::WriteFailure;

TEST(FileUtilTest, AFailedWriteIsToldApartByWhatThePlayerCanDo) {
    const auto failure = [](int code) { return std::system_error(code, std::generic_category(), "cannot write"); };
    // The filesystem_error is cut down to its system_error base when it is stored in the pair. Its
    // code survives, and that is what is judged. It carries the system category, while the
    // lambda's codes carry the generic one, so both are covered.
    const std::pair<std::system_error, WriteFailure> cases[] = {
        {failure(ENOSPC), WriteFailure::DiskFull},
        {failure(EDQUOT), WriteFailure::DiskFull},
        {failure(EACCES), WriteFailure::NotWritable},
        {failure(EPERM), WriteFailure::NotWritable},
        {failure(EROFS), WriteFailure::NotWritable},
        {failure(EISDIR), WriteFailure::Other},
        {failure(EIO), WriteFailure::Other},
        {std::filesystem::filesystem_error("rename", std::error_code(EROFS, std::system_category())),
         WriteFailure::NotWritable},
        // Only the system's own codes count: this one has the number of EPERM.
        {std::system_error(std::make_error_code(std::io_errc::stream)), WriteFailure::Other},
    };
    for (const auto& [error, kind] : cases) EXPECT_EQ(FileUtil::KindOfFailure(error), kind) << error.what();
    // An exception without any error code must also be accepted, and falls to Other.
    EXPECT_EQ(FileUtil::KindOfFailure(std::runtime_error("bad padding")), WriteFailure::Other);
}

}  // namespace
}  // namespace loam
