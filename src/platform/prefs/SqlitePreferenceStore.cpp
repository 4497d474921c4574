#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

namespace fs = std::filesystem;

void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

using Database = SqlitePreferenceStore::Database;
using Statement = SqlitePreferenceStore::Statement;

// Kind numbers as stored in the file's `kind` column.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindText = 2 };

// Long enough to ride out another instance's write, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// The database and the companion files SQLite keeps beside it. A companion left behind would be
// replayed into the fresh store, so they all move together.
constexpr std::array<std::string_view, 4> kFileSuffixes = {"", "-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool pathExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool anyFileExists(const fs::path& path) {
    return std::any_of(kFileSuffixes.begin(), kFileSuffixes.end(), [&](std::string_view suffix) {
        return pathExists(withSuffix(path, suffix));
    });
}

// Appended piece by piece: `"literal" + std::string` trips a false -Wrestrict in g++ 12 at -O3.
std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result.append(text).push_back('"');
    return result;
}

struct OpenResult {
    Database db;
    Statement upsert;
    MemoryPreferenceStore values;
    bool read = false;  // `values` hold the file's rows, even when it cannot be written
    int code = SQLITE_OK;
    std::string reason;
};

OpenResult failure(int code, std::string reason) {
    OpenResult result;
    result.code = code;
    result.reason = std::move(reason);
    return result;
}

OpenResult failure(int code, sqlite3* db, std::string_view step) {
    return failure(code, std::string(step) + ": " + sqlite3_errmsg(db));
}

Statement prepare(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Runs a statement that returns at most one interesting text (a pragma's answer).
std::optional<std::string> firstText(sqlite3* db, const char* sql, int& code) {
    Statement statement = prepare(db, sql, code);
    if (code != SQLITE_OK) return std::nullopt;
    std::optional<std::string> first;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (!first) first = std::string(columnText(statement.get(), 0));
    }
    if (code != SQLITE_DONE) return std::nullopt;
    code = SQLITE_OK;
    return first ? first : std::string();
}

bool loadRows(sqlite3* db, MemoryPreferenceStore& values, int& code) {
    Statement select = prepare(db, kSelectAll, code);
    if (code != SQLITE_OK) return false;
    sqlite3_stmt* row = select.get();
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        const std::string_view key = columnText(row, 0);
        switch (sqlite3_column_int(row, 1)) {
            case kKindInt:
                values.setInt(key, static_cast<std::int32_t>(sqlite3_column_int64(row, 2)));
                break;
            case kKindFloat:
                // SQLite keeps a NaN as NULL; give it back as the NaN that was written.
                values.setFloat(key, sqlite3_column_type(row, 2) == SQLITE_NULL
                                         ? std::numeric_limits<float>::quiet_NaN()
                                         : static_cast<float>(sqlite3_column_double(row, 2)));
                break;
            case kKindText:
                values.setString(key, columnText(row, 2));
                break;
            default:
                break;  // a kind this build does not know: leave the row alone
        }
    }
    if (code != SQLITE_DONE) return false;
    code = SQLITE_OK;
    return true;
}

OpenResult openFile(const fs::path& path, Log& log) {
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // closes the handle even when the open failed
    if (code != SQLITE_OK) {
        return failure(code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    // Check and read before switching the journal mode: that rewrites the header, and a bad
    // file must be kept aside exactly as it was found.
    const auto check = firstText(db.get(), "PRAGMA quick_check", code);
    if (!check) return failure(code, db.get(), "quick_check");
    if (*check != "ok") return failure(SQLITE_CORRUPT, "quick_check: " + *check);
    if ((code = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failure(code, db.get(), "create table");
    }
    OpenResult result;
    if (!loadRows(db.get(), result.values, code)) return failure(code, db.get(), "load");
    result.read = true;
    // From here on the rows are read: a failure keeps them, so the run can go on with them.
    const auto unwritable = [&](int failedCode, std::string reason) {
        result.code = failedCode;
        result.reason = std::move(reason);
        return std::move(result);
    };
    // Find out now whether writes can land, rather than failing (and waiting) at each of them.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return unwritable(SQLITE_READONLY, "the file or its folder cannot be written");
    }
    if ((code = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
        return unwritable(code, std::string("write check: ") + sqlite3_errmsg(db.get()));
    }
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);

    const auto mode = firstText(db.get(), "PRAGMA journal_mode=WAL", code);
    if (!mode) return unwritable(code, std::string("journal_mode: ") + sqlite3_errmsg(db.get()));
    if (*mode != "wal") {
        log.warning("preferences: " + path.string() + " runs in journal mode " + *mode +
                    " instead of WAL");
    }
    // FULL syncs the log at every commit, so a write that returned outlives a power cut too;
    // NORMAL would only outlive a killed process.
    if ((code = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
        return unwritable(code, std::string("synchronous: ") + sqlite3_errmsg(db.get()));
    }
    result.upsert = prepare(db.get(), kUpsert, code);
    if (code != SQLITE_OK) {
        return unwritable(code, std::string("prepare upsert: ") + sqlite3_errmsg(db.get()));
    }
    result.db = std::move(db);
    return result;
}

// Reads a store that cannot be opened for writing (a folder without write permission, a lock
// held by another program), without taking any lock or creating any file. Rows still in the
// log of a killed run are not seen; everything a cleanly closed run saved is.
OpenResult readOnly(const fs::path& path) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kHex = "0123456789abcdef";
            uri += '%';
            uri += kHex[(c >> 4) & 0xf];
            uri += kHex[c & 0xf];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Database db(raw);
    if (code != SQLITE_OK) return failure(code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
    const auto check = firstText(db.get(), "PRAGMA quick_check", code);
    if (!check || *check != "ok") return failure(SQLITE_CORRUPT, "read-only check failed");
    OpenResult result;
    if (!loadRows(db.get(), result.values, code)) return failure(code, db.get(), "load");
    result.read = true;
    return result;
}

// Why the player's progress cannot be saved, in words for the player.
std::string whyUnsaved(const fs::path& path, const OpenResult& result) {
    const int primary = result.code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return "another program has locked " + path.string();
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK) != 0) {
        return "the folder " + folder.string() + " cannot be written (" + std::strerror(errno) +
               ")";
    }
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) {
        return path.string() + " cannot be written (" + std::strerror(errno) + ")";
    }
    return path.string() + " cannot be used (" + result.reason + ")";
}

// Failures that say the file itself is bad. Busy, full or I/O errors are left alone: the file
// may be fine and moving it aside would hide the player's progress.
bool fileIsUnusable(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a schema step failed: not our table
        case SQLITE_CANTOPEN:
            return true;
        default:
            return false;
    }
}

std::string utcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

// "<name>.corrupt-<UTC time>", with a counter when an earlier one has that name.
fs::path asideName(const fs::path& path) {
    const fs::path base = withSuffix(path, ".corrupt-" + utcTimestamp());
    for (int counter = 1;; ++counter) {
        const fs::path candidate =
            counter == 1 ? base : withSuffix(base, std::string(1, '-') += std::to_string(counter));
        if (!anyFileExists(candidate)) return candidate;
    }
}

// Renames the database and its WAL companions, keeping their pairing under the new name.
std::error_code moveAside(const fs::path& path, const fs::path& aside) {
    std::error_code error;
    for (const auto suffix : kFileSuffixes) {
        const fs::path from = withSuffix(path, suffix);
        if (!pathExists(from)) continue;
        fs::rename(from, withSuffix(aside, suffix), error);
        if (error) return error;
    }
    return error;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, Log& log)
    : path_(std::move(path)), log_(log) {
    open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

void SqlitePreferenceStore::open() {
    const std::string memoryOnly = "; keeping preferences in memory for this run";
    OpenResult result = openFile(path_, log_);
    if (!result.db && !result.read && anyFileExists(path_)) {
        // A sound file that may only be read (no permission, another program's lock) is not a
        // bad file: its values are the player's progress.
        if (OpenResult read = readOnly(path_); read.read) {
            read.code = result.code;
            read.reason = std::move(result.reason);
            result = std::move(read);
        }
    }
    if (!result.db && result.read) {
        unsaved_ = whyUnsaved(path_, result);
        log_.error("preferences: progress cannot be saved: " + unsaved_ + " (" + result.reason +
                   "); playing on with the values read" + memoryOnly);
        cache_ = std::move(result.values);
        return;
    }
    if (!result.db) {
        if (!fileIsUnusable(result.code) || !anyFileExists(path_)) {
            unsaved_ = whyUnsaved(path_, result);
            log_.error("preferences: cannot open " + path_.string() + " (" + result.reason + ")" +
                       memoryOnly);
            return;
        }
        const fs::path aside = asideName(path_);
        if (const auto error = moveAside(path_, aside)) {
            unsaved_ = path_.string() + " is damaged and could not be moved aside";
            log_.error("preferences: " + path_.string() + " is unusable (" + result.reason +
                       ") and could not be moved to " + aside.string() + " (" + error.message() +
                       ")" + memoryOnly);
            return;
        }
        log_.error("preferences: " + path_.string() + " was unusable (" + result.reason +
                   "); moved it to " + aside.string() + " and started a fresh store");
        result = openFile(path_, log_);
        if (!result.db) {
            unsaved_ = whyUnsaved(path_, result);
            log_.error("preferences: cannot create a fresh store at " + path_.string() + " (" +
                       result.reason + ")" + memoryOnly);
            return;
        }
    }
    cache_ = std::move(result.values);
    db_ = std::move(result.db);
    upsert_ = std::move(result.upsert);
}

void SqlitePreferenceStore::setInt(std::string_view key, std::int32_t value) {
    cache_.setInt(key, value);
    write(key, value);
}

void SqlitePreferenceStore::setFloat(std::string_view key, float value) {
    cache_.setFloat(key, value);
    write(key, value);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    cache_.setString(key, value);
    write(key, value);
}

void SqlitePreferenceStore::write(std::string_view key, const WriteValue& value) {
    static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, WriteValue>, std::int32_t>);
    static_assert(std::is_same_v<std::variant_alternative_t<kKindFloat, WriteValue>, float>);
    static_assert(
        std::is_same_v<std::variant_alternative_t<kKindText, WriteValue>, std::string_view>);
    if (!upsert_) return;
    if (transaction_ && (!transaction_->begun || transaction_->failed)) return;
    sqlite3_stmt* statement = upsert_.get();
    // An empty view may have a null data pointer, which SQLite would bind as NULL.
    const auto bindText = [statement](int index, std::string_view text) {
        return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                                   SQLITE_STATIC, SQLITE_UTF8);
    };
    int code = bindText(1, key);
    if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (code == SQLITE_OK) {
        code = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    return sqlite3_bind_int(statement, 3, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    return sqlite3_bind_double(statement, 3, static_cast<double>(v));
                } else {
                    return bindText(3, v);
                }
            },
            value);
    }
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        if (transaction_) {
            transaction_->failed = true;
            transaction_->reason = quoted(key) + ": " + sqlite3_errmsg(db_.get());
        } else {
            log_.error("preferences: could not save " + quoted(key) + " to " + path_.string() +
                       " (" + sqlite3_errmsg(db_.get()) + "); the value holds for this run only");
        }
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);  // the bound views die with this call
}

bool SqlitePreferenceStore::exec(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqlitePreferenceStore::transaction(const std::function<void()>& writes) {
    if (transaction_) {
        writes();  // joins the outer transaction
        return;
    }
    if (!db_) {
        writes();
        return;
    }
    MemoryPreferenceStore before = cache_;  // for a throw: the run must not keep half of it
    transaction_.emplace();
    transaction_->begun = exec("BEGIN IMMEDIATE");
    if (!transaction_->begun) {
        transaction_->failed = true;
        transaction_->reason = std::string("begin: ") + sqlite3_errmsg(db_.get());
    }
    try {
        writes();
    } catch (...) {
        if (transaction_->begun) exec("ROLLBACK");
        cache_ = std::move(before);
        transaction_.reset();
        throw;
    }
    const OpenTransaction done = std::move(*transaction_);
    transaction_.reset();
    if (!done.failed && exec("COMMIT")) return;
    const std::string reason =
        done.failed ? done.reason : std::string("commit: ") + sqlite3_errmsg(db_.get());
    // A failed COMMIT may leave the transaction open (busy) or already rolled back (I/O).
    if (done.begun && sqlite3_get_autocommit(db_.get()) == 0) exec("ROLLBACK");
    log_.error("preferences: could not save a group of writes to " + path_.string() + " (" +
               reason + "); none of them reached the file, they hold for this run only");
}

}  // namespace engine
