/*
 * Gives a table test its own folder and captured log, and a short way to write a table and get a
 * dictionary that reads it.
 */
#pragma once

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/table/raw_data_dictionary.h"
#include "support/engine/log_capture.h"
#include "support/engine/temp_folder.h"
#include "support/game/table_builder.h"

namespace ConfigData {

/// Tables on disk, below a folder of the test's own.
class TableFixture : public testing::Test {
protected:
    TableFixture() { RawDataConfig::s_RootPath = m_folder.Root() / ""; }

    template <class Row>
    static RawDataDictionary<typename Row::Key, Row> Table(std::string_view table, std::string_view json) {
        // Nothing is read yet: the returned dictionary opens the file at its default url on first
        // use.
        support::WriteTable(table, json);
        return {};
    }

    support::TempFolder m_folder;
    support::LogCapture m_log;
};

inline auto RaisesWith(std::string_view part) {
    return testing::ThrowsMessage<std::exception>(testing::HasSubstr(std::string(part)));
}

}  // namespace ConfigData
