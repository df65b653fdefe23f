// An independent INI reader for the files the program writes: python's
// configparser over the file converted from CP932.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// "Section|key=value" lines as python's configparser reads the file, in order.
inline std::string configparserLines(const std::string& file, const std::string& out) {
    const std::string check =
        "iconv -f CP932 -t UTF-8 '" + file + "' | /usr/bin/python3 -c \"import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\nc.read_string(sys.stdin.read())\n"
        "for s in c.sections():\n  for k,v in c[s].items(): print(s.lower()+'|'+k.lower()+'='+v)\" > '" + out + "'";
    if (std::system(check.c_str()) != 0) return "failed";
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool haveConfigparser() { return std::system("command -v iconv >/dev/null && test -x /usr/bin/python3") == 0; }
