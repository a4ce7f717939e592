/* What the run-time tests share: standard input from a string, standard
   output captured into a string, and checks that count failures. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

static int failures;

#define CHECK(cond)                                                          \
   do                                                                        \
   {                                                                         \
      if (!(cond))                                                           \
      {                                                                      \
         fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
         failures++;                                                         \
      }                                                                      \
   } while (0)

/* Standard input reads `len` bytes of `text` from here on. */
__attribute__((unused)) static void feed(const char *text, size_t len)
{
   FILE *f = tmpfile();
   if (!f || fwrite(text, 1, len, f) != len || fflush(f) != 0)
   {
      perror("tmpfile");
      exit(2);
   }
   rewind(f);
   dup2(fileno(f), 0);
   fclose(f);
}

static int saved_stdout = -1;
static FILE *captured;

/* Standard output goes to a temporary file until captured_text(). */
__attribute__((unused)) static void capture(void)
{
   fflush(stdout);
   captured = tmpfile();
   if (!captured)
   {
      perror("tmpfile");
      exit(2);
   }
   saved_stdout = dup(1);
   dup2(fileno(captured), 1);
}

/* What was written since capture(), as a string the caller frees. */
__attribute__((unused)) static char *captured_text(void)
{
   long size;
   char *text;
   fflush(stdout);
   dup2(saved_stdout, 1);
   close(saved_stdout);
   size = ftell(captured);
   text = (char *)malloc((size_t)size + 1);
   rewind(captured);
   if (!text || fread(text, 1, (size_t)size, captured) != (size_t)size)
   {
      perror("captured output");
      exit(2);
   }
   text[size] = '\0';
   fclose(captured);
   return text;
}

/* Runs fn(arg) in a child process with its standard error going into
   `err` (up to size - 1 bytes); returns the child's exit status. */
__attribute__((unused)) static int run_child(void (*fn)(const void *), const void *arg, char *err, size_t size)
{
   int pipe_ends[2], status = -1;
   size_t got = 0;
   ssize_t n;
   pid_t child;
   fflush(NULL);
   if (pipe(pipe_ends) != 0 || (child = fork()) < 0)
   {
      perror("fork");
      exit(2);
   }
   if (child == 0)
   {
      dup2(pipe_ends[1], 2);
      close(pipe_ends[0]);
      fn(arg);
      _exit(0);
   }
   close(pipe_ends[1]);
   while (got + 1 < size && (n = read(pipe_ends[0], err + got, size - 1 - got)) > 0) got += (size_t)n;
   err[got] = '\0';
   close(pipe_ends[0]);
   waitpid(child, &status, 0);
   return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

static void check_text(const char *what, const char *got, const char *want)
{
   if (strcmp(got, want) == 0) return;
   fprintf(stderr, "%s:\n--- got ---\n%s--- want ---\n%s---\n", what, got, want);
   failures++;
}

static int finish_tests(const char *name)
{
   if (failures) fprintf(stderr, "%s: %d check(s) failed\n", name, failures);
   return failures ? 1 : 0;
}
