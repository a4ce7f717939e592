// Icarus Verilog bench for counter_fsm that reads the simulators' vector
// lines (fields clk en clr din, hexadecimal) on standard input and prints
// what they print: comment lines (`*`) echoed, then one line per vector with count[0..3], state[0..1] and
// found, comma separated. A vector is one step: the inputs are applied, the
// outputs printed, and then, when its clk field is 1, one rising clock edge
// loads the registers.
//
//   iverilog -o tb counter_fsm_tb.v counter_fsm.v && vvp -n tb < counter_fsm.vec
module counter_fsm_tb;
    reg clk = 0, en, clr, din, tick;
    wire [3:0] count;
    wire [1:0] state;
    wire found;
    integer len;
    reg [31:0] f0, f1, f2, f3;
    reg [8*200-1:0] line;
    counter_fsm dut(.clk(clk), .en(en), .clr(clr), .din(din), .count(count), .state(state), .found(found));
    initial begin
        len = $fgets(line, 32'h8000_0000);
        while (len > 0) begin
            if (line[8*len-1 -: 8] == "*")
                $write("%0s", line);
            else if ($sscanf(line, "%h %h %h %h", f0, f1, f2, f3) == 4) begin
                tick = f0[0];
                en = f1[0];
                clr = f2[0];
                din = f3[0];
                #1;
                $write("%h,%h,%h,%h,%h,%h,%h\n", count[0], count[1], count[2], count[3], state[0], state[1], found);
                if (tick) begin
                    clk = 1;
                    #1;
                    clk = 0;
                end
                #1;
            end
            len = $fgets(line, 32'h8000_0000);
        end
        $finish;
    end
endmodule
