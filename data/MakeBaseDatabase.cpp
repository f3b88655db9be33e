// Makes a database file from an SQL script: MakeBaseDatabase script.sql output.mdb
// The file is written under a temporary name and renamed, so a failed run leaves no half file.

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " script.sql output.mdb\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream script;
    script << in.rdbuf();
    const std::string target = argv[2];
    const std::string temporary = target + ".new";
    std::remove(temporary.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(temporary.c_str(), &db) != SQLITE_OK) {
        std::cerr << "cannot create " << temporary << "\n";
        return 1;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db, script.str().c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::cerr << argv[1] << ": " << (message ? message : "error") << "\n";
        sqlite3_free(message);
        sqlite3_close(db);
        std::remove(temporary.c_str());
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::cerr << "cannot write " << target << "\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
