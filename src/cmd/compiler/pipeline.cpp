#include "cmd/compiler/pipeline.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "cmd/compiler/process.h"
#include "diag/source_text.h"
#include "cmd/compiler/selfpath.h"
#include "model/program.h"
#include "stimulus/stimulus.h"

#ifndef CKT_DEFAULT_CADLIB
#define CKT_DEFAULT_CADLIB "/usr/local/lib/cktmacros"
#endif
#ifndef CKT_INSTALLED_CADLIB
#define CKT_INSTALLED_CADLIB "../share/ckt/macros"
#endif
#ifndef CKT_INSTALLED_HELPERS
#define CKT_INSTALLED_HELPERS "../libexec/ckt"
#endif

namespace {

// Temporary files that an early exit must not leave behind. Filled as the
// files are made; the pipeline takes a file off the list when its fate is
// settled (removed, or left for a later phase).
std::vector<std::string>& pending_files()
{
    static std::vector<std::string> files;
    return files;
}

void forget_pending(const std::string& path)
{
    std::vector<std::string>& files = pending_files();
    std::erase(files, path);
}

void remove_file(const std::string& path)
{
    unlink(path.c_str());
    forget_pending(path);
}

// TEMPDIR when set (even empty); otherwise /usr/tmp where it exists, else /tmp.
std::string temp_directory()
{
    if (const char* value = std::getenv("TEMPDIR")) return value;
    struct stat st;
    if (stat("/usr/tmp", &st) == 0 && S_ISDIR(st.st_mode)) return "/usr/tmp";
    return "/tmp";
}

// CADLIB; else the installed tree's macro folder; else the fixed default.
std::string macro_directory()
{
    if (const char* value = std::getenv("CADLIB")) return value;
    std::string installed = folder_beside_executable(CKT_INSTALLED_CADLIB);
    return installed.empty() ? CKT_DEFAULT_CADLIB : installed;
}

// A helper of the pipeline: the installed tree's private copy, else the one
// beside the compiler (the build tree), else found on PATH.
std::string helper_program(const std::string& name)
{
    std::string installed = beside_executable(std::string(CKT_INSTALLED_HELPERS) + "/" + name);
    return installed.empty() ? sibling_program(name) : installed;
}

// Creates a new empty file with a unique name made from the template; only
// this process can have made it. False when that fails.
bool make_temp_file(const std::string& name_template, std::string& path)
{
    path = name_template;
    int fd = mkstemp(path.data());
    if (fd < 0) return false;
    close(fd);
    pending_files().push_back(path);
    return true;
}

struct TempFiles {
    std::string macro_out, pla_out, rom_out, description, driver, line_map;
};

Status make_temp_files(TempFiles& t)
{
    static bool handler_installed = false;
    if (!handler_installed) {
        pending_files();  // constructed before the handler is registered
        std::atexit(remove_temporary_files);
        handler_installed = true;
    }
    std::string dir = temp_directory();
    std::string name_template = (dir.empty() ? "" : dir + "/") + "QORN.XXXXXX";
    const struct {
        std::string& path;
        const char* message;
    } files[] = {
        {t.macro_out, "Can't create macro-output file"},  {t.pla_out, "Can't create pla-output file"},
        {t.rom_out, "Can't create rom-output file"},      {t.description, "Can't create driver-output file"},
        {t.driver, "Can't create driver-output file"},    {t.line_map, "Can't create line-map file"},
    };
    for (const auto& file : files)
        if (!make_temp_file(name_template, file.path)) return stop(100, file.message);
    return go_on();
}

}  // namespace

void remove_temporary_files()
{
    for (const std::string& path : pending_files()) unlink(path.c_str());
    pending_files().clear();
}

Status run_pipeline(const std::string& input, Preprocessed& pre)
{
    TempFiles t;
    if (Status status = make_temp_files(t); status.next != Status::Next::go_on) return status;

    std::fputs("Invoking Macro Processor\n", stderr);
    run_process({helper_program("mexpand"), "-m", macro_directory(), input, "-o", t.macro_out, "-l", t.line_map});
    // Messages about the description name the user's own lines.
    source_read_line_map(t.line_map);
    std::fputs("Invoking PLA Preprocessor\n", stderr);
    run_process({helper_program("arrayprep")}, t.macro_out.c_str(), t.pla_out.c_str());
    std::fputs("Invoking ROM Preprocessor\n", stderr);
    run_process({helper_program("tableprep")}, t.pla_out.c_str(), t.rom_out.c_str());
    std::fputs("Invoking DRIVER Preprocessor\n", stderr);
    pre.active = true;
    pre.driver_status =
        run_process({helper_program("driver"), t.driver, t.line_map}, t.rom_out.c_str(), t.description.c_str());
    remove_file(t.line_map);

    remove_file(t.macro_out);
    remove_file(t.rom_out);
    remove_file(t.pla_out);
    if (pre.driver_status != 0) remove_file(t.driver);
    // From here on the driver file stays until it has been converted.
    forget_pending(t.driver);
    pre.driver = t.driver;

    pre.description = t.description;
    pre.in = std::fopen(t.description.c_str(), "r");
    if (!pre.in) {
        remove_file(t.description);
        return stop(100, "Can't open temporary file for reading\n");
    }
    std::fputs("Invoking the functional simulator generator\n", stderr);
    return go_on();
}

void remove_description(Preprocessed& pre)
{
    if (pre.description.empty()) return;
    remove_file(pre.description);
    pre.description.clear();
}

bool writes_standard_main(const Preprocessed& pre)
{
    return !pre.active || pre.driver_status != 0 || program().which == Program::event;
}

Status write_main_part(Preprocessed& pre, network* top, std::FILE* out,
                       void (*write_main_program)(network*, std::FILE*, const CodeOptions&), const CodeOptions& options)
{
    if (!pre.active || pre.driver_status != 0) {
        write_main_program(top, out, options);
        return go_on();
    }
    if (program().which == Program::event) {
        std::fputs("Driver file not used: cktevent writes the standard main program\n", stderr);
        unlink(pre.driver.c_str());
        write_main_program(top, out, options);
        return go_on();
    }
    write_dictionary(out, top);
    std::FILE* driver = std::fopen(pre.driver.c_str(), "r");
    if (!driver) return stop(100, "Can't open temporary driver file for reading\n");
    convert_driver_file(driver, out, top);
    std::fclose(driver);
    unlink(pre.driver.c_str());
    return go_on();
}
